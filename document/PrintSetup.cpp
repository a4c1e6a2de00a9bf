#include "document/PrintSetup.h"

namespace {

struct PaperSize {
    const char* name;
    const char* label;
    double width, height; // portrait, millimetres
};

// In Paper's order.
constexpr PaperSize kPapers[] = {
    {"tabelka", "Velikost tabelky", 0, 0},
    {"a0", "A0", 841, 1189},
    {"a1", "A1", 594, 841},
    {"a2", "A2", 420, 594},
    {"a3", "A3", 297, 420},
    {"a4", "A4", 210, 297},
    {"a5", "A5", 148, 210},
    {"a6", "A6", 105, 148},
    {"a7", "A7", 74, 105},
    {"letter", "Letter", 215.9, 279.4},
};

} // namespace

QStringList lightingNames() { return {QStringLiteral("zvenku"), QStringLiteral("zevnitr")}; }

QStringList paperNames()
{
    QStringList names;
    for (const PaperSize& p : kPapers)
        names << QLatin1String(p.name);
    return names;
}

QStringList paperLabels()
{
    QStringList labels;
    for (const PaperSize& p : kPapers)
        labels << QString::fromUtf8(p.label);
    return labels;
}

QSizeF paperSizeMm(Paper paper, bool landscape)
{
    const PaperSize& p = kPapers[static_cast<int>(paper)];
    return landscape ? QSizeF(p.height, p.width) : QSizeF(p.width, p.height);
}
