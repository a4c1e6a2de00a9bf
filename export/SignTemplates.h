#pragma once
// Ready-made signs: sign files in folders (the shipped "vzory" beside the pictograms, and the
// user's own), listed with the family and the title each shows in the gallery and the tool.

#include "document/Backgrounds.h"
#include "document/SignDocument.h"
#include "pictures/PictogramCatalogue.h"

#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>
#include <vector>

// "zákazové", "výstražné", "příkazové", "záchranné", "požární", "informační", in the enum's order.
QStringList templateFamilyNames();

// The family a sign belongs to by its frame and background (signFamily).
TemplateFamily templateFamily(const SignDocument& sign);

// The sign's title: its text with the lines joined by spaces.
QString templateTitle(const SignDocument& sign);

// A ready-made sign as the list shows it. The sign itself stays in its file until it is chosen
// or drawn (readSignFile(path)), so a folder of thousands costs little more than their titles.
struct SignTemplate {
    QString name; // the file's name without ".tabelka"
    QString path;
    QString title;
    TemplateFamily family = TemplateFamily::Information;
    SignLayoutKind layout = SignLayoutKind::Portrait;
    ArrowDirection arrow = ArrowDirection::Left; // where an escape sign's arrow points
    QString pictureName;                         // the file name of its pictogram; empty without one

    // Every word of the query is in the title, the name, the layout's name (but the portrait
    // sign's, which every sign had before there were others) or what its pictogram is found by in
    // the picture list (searchMatches).
    bool matches(const QString& query, const PictogramCatalogue& catalogue = {}) const;
};

// What the gallery and the tool's list call a ready-made sign: its title, and for a layout other
// than the portrait sign its layout after it, "Zákaz kouření (na šířku)", and an escape sign's
// arrow, "Nouzový východ (úniková cesta, vlevo)", so the same wording in two layouts or pointing
// two ways reads apart.
QString templateLabel(const SignTemplate& t);
// The layout and the arrow as that label names them: "na šířku", "úniková cesta, vlevo"; nothing
// for the portrait sign.
QString templateLayoutWords(const SignTemplate& t);

struct TemplateListing {
    std::vector<SignTemplate> templates; // by family, then title, then layout
    QStringList problems;                // one Czech line per file left out, naming it
};

// The sign files of the folders, in order; a name met again later replaces the earlier (a user's
// own sign of a shipped name stands in its place). Each file's fields are read and checked, its
// picture skipped unread (readSignFileFields); a file whose fields cannot be read is left out with
// a line in `problems`; a missing folder is no problem.
TemplateListing listTemplates(const QStringList& folders);

// The folders ready-made signs come from, for a program in `programDir`: the shipped "vzory"
// beside the program (or installed with the data), then the user's own
// (QStandardPaths::AppDataLocation + "/vzory").
QStringList templateFolders(const QString& programDir);
QString userTemplateFolder();

// A small picture of the sign in a frame of `frame`, as the gallery and the guide's sheets show
// it: the sign in its layout's own proportion, as large as it fits, centred on white; its text
// wrapped as the window's text box wraps it.
QImage signInFramePicture(const SignDocument& sign, QSize frame);
