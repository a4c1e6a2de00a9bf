#pragma once
// The catalogue of the pictograms: the file "katalog.tsv" in the picture folder gives each
// pictogram its Czech title, the family of signs it belongs on and words to find it by. The
// file is read as outside input: the user's folder is theirs to change, so a line that cannot be
// understood is left out, and a catalogue that is missing, too large or unreadable is an empty
// one. The pictures themselves never depend on it.
//
// The file is UTF-8 text, one pictogram a line, four fields parted by tabs: the file name, the
// family (one of pictogramFamilies()), the title and the search words parted by spaces (the
// words may be left out). Empty lines and lines that start with '#' are comments.

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

struct PictogramEntry {
    QString title;
    QString family;
    QStringList words;

    bool operator==(const PictogramEntry&) const = default;
};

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
// bytes, is not UTF-8, has fewer than three or more than four fields, holds a control character,
// has an empty title, names an unknown family, or gives a name that is not a plain file name; of
// two lines for one file the first counts.
PictogramCatalogue parsePictogramCatalogue(const QByteArray& bytes);

// The catalogue in `folder`: empty when the file is missing, is not a regular file, cannot be
// read or is over kPictogramCatalogueLimit.
PictogramCatalogue readPictogramCatalogue(const QString& folder);
