#pragma once
// The ready-made signs: for each, its file name, the pictogram it shows and its usual Czech
// wording. Frame and colours follow from the pictogram's family in the catalogue.

#include "document/SignDocument.h"

#include <QString>
#include <vector>

struct TemplateEntry {
    const char* name;      // the sign file's name without ".tabelka"
    const char* pictogram; // a file of tabelky/
    const char* text;      // lines separated by "\n"
};

const std::vector<TemplateEntry>& templateEntries();

// A ready-made sign's fitted text is at least this size in the preview's points: smaller, its
// letters are too small to read on the printed sign (at 12, capitals about 1 cm high on A4).
constexpr int kReadableTemplatePoints = 12;

// The size the sign's text is fitted to, its lines wrapped as the text box wraps them.
int templateTextPoints(const SignDocument& sign);

// The sign of an entry: the pictogram's bytes embedded, the frame and background of its catalogue
// family ("zakazove", "vystrazne", "prikazove", "zachranne", "pozarni", "informacni"), the
// standard look on. Throws std::runtime_error for an unknown family.
SignDocument composeTemplate(const TemplateEntry& entry, const QString& family, const QByteArray& pictogram);
