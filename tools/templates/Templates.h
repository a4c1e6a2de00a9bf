#pragma once
// The ready-made signs: for each, its file name, the pictogram it shows, its usual Czech wording
// and its layout. Frame and colours follow from the pictogram's family in the catalogue; a text
// plate, which shows no pictogram, names its colours itself.

#include "document/SignDocument.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

struct TemplateEntry {
    const char* name;      // the sign file's name without ".tabelka"
    const char* pictogram; // a file of tabelky/; none for a text plate
    const char* text;      // lines separated by "\n"
    SignLayoutKind layout = SignLayoutKind::Portrait;
    // A text plate's colours: a family as the catalogue names it ("zakazove": white on the
    // prohibition's red), or "bila" for black on white.
    const char* look = nullptr;
    // The first line as a heading ("POZOR"), the lines after a "/" line as a second language.
    TextStyles styles{};
    // Where an escape sign's arrow points.
    ArrowDirection arrow = ArrowDirection::Left;
    // A sign of several symbols: the pictograms after the first, in their order, separated by ",".
    const char* morePictograms = nullptr;
    // The pictogram mirrored along x: the running figure faces the way its arrow points.
    bool mirrored = false;
};

const std::vector<TemplateEntry>& templateEntries();

// A ready-made sign's fitted text is at least this size in the preview's points: smaller, its
// letters are too small to read on the printed sign (at 12, capitals about 1 cm high on A4).
constexpr int kReadableTemplatePoints = 12;

// A text plate's text size before fitting: its words fill the plate as door plates have them.
constexpr int kTemplatePlatePoints = 22;

// The size the sign's text is fitted to in its layout, its lines wrapped as the text box wraps
// them; none for a layout that draws no text.
std::optional<int> templateTextPoints(const SignDocument& sign);

// The sign of an entry in its layout: the pictogram's bytes embedded, the frame and background of
// its catalogue family ("zakazove", "vystrazne", "prikazove", "zachranne", "pozarni",
// "informacni"; a text plate's own look, "bila" among them), the standard look on. Throws
// std::runtime_error for an unknown family.
// `more` are the bytes of the entry's further pictograms, in their order.
SignDocument composeTemplate(const TemplateEntry& entry, const QString& family, const QByteArray& pictogram,
                             const std::vector<QByteArray>& more = {});
// The entry's further pictograms' files (none but for a sign of several symbols).
QStringList morePictogramsOf(const TemplateEntry& entry);
