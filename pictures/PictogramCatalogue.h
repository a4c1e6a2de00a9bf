#pragma once
// The catalogue of the pictograms: the file "katalog.tsv" in the picture folder gives each
// pictogram its Czech title, the family of signs it belongs on and words to find it by. The
// file is read as outside input: the user's folder is theirs to change, so a line that cannot be
// understood is left out, and a catalogue that is missing, too large or unreadable is an empty
// one. The pictures themselves never depend on it.
//
// The file is UTF-8 text, one pictogram a line, up to five fields parted by tabs: the file name,
// the family (one of pictogramFamilies()), the title, the search words parted by spaces and the
// meaning of ČSN EN ISO 7010 it conveys, its code first (the words and the meaning may be left
// out). Empty lines and lines that start with '#' are comments.

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

struct PictogramEntry {
    QString title;
    QString family;
    QStringList words; // with the meaning's code, so that a search finds "M003"
    // The registered safety-sign meaning the pictogram conveys ("M003 Používejte ochranu sluchu"),
    // empty where it conveys none.
    QString meaning;

    bool operator==(const PictogramEntry&) const = default;
};

// The code of a meaning ("M003"), or empty when the meaning does not start with one.
QString meaningCode(const QString& meaning);

// By file name, as the picture list shows it ("hlavni-uzaver-plynu.svg").
using PictogramCatalogue = QHash<QString, PictogramEntry>;

// The name of the catalogue in the picture folder.
QString pictogramCatalogueFileName();

// The families a line may name: "zakazove", "vystrazne", "prikazove", "zachranne", "pozarni",
// "informacni".
const QStringList& pictogramFamilies();

// A catalogue larger than this is not read at all.
constexpr long long kPictogramCatalogueLimit = 1024 * 1024;

// The entries of the catalogue text `bytes`. A line is left out when it is longer than 4096
// bytes, is not UTF-8, has fewer than three or more than five fields, holds a control character,
// has an empty title, names an unknown family, or gives a name that is not a plain file name; of
// two lines for one file the first counts. Lines end in LF, CR LF or CR. `skippedLines` counts
// the lines left out (not comments nor empty ones).
PictogramCatalogue parsePictogramCatalogue(const QByteArray& bytes, int* skippedLines = nullptr);

// The catalogue in `folder`: empty when the file is missing, is not a regular file, cannot be
// read or is over kPictogramCatalogueLimit. `problem` says in Czech what was left out and why
// (the whole file, or lines of it); empty when nothing was.
PictogramCatalogue readPictogramCatalogue(const QString& folder, QString* problem = nullptr);

// The catalogue's family of the picture `picturePath`: from the catalogue beside the file where it
// lists it, else from the picture folder's by the file's name; empty when neither knows it.
QString pictogramFamilyOf(const QString& picturePath, const QString& pictureFolder);
