#pragma once
// The formats a sign is exported to, in one table: what sign files, the tool and the remembered
// settings call each, its extension, how the window lists it and filters its save dialog, and
// what it can hold: a quality, a resolution, pages, text as outlines. The window and the tool ask
// the table, never a format by name; the writers behind each format are export's (makeImageWriter).

#include <QString>
#include <QStringList>
#include <optional>
#include <span>

enum class ExportFormat { Bmp = 0, Jpg = 1, Gif = 2, Png = 3, Pdf = 4, Svg = 5 };

inline constexpr int kExportFormatCount = 6;

// JPEG's quality, and a new sign's.
constexpr int kQualityMin = 1;
constexpr int kQualityMax = 100;
constexpr int kQualityStart = 90;

struct ExportFormatInfo {
    ExportFormat format;
    const char* name;         // sign files and the tool: "bmp"
    const char* extension;    // ".bmp"
    const char* label;        // the window's format list and the remembered settings: "BMP"
    const char* dialogFilter; // the save dialog's filter: "Tabelka BMP|*.bmp"
    // Drawn as shapes at a size in millimetres (writeVectorFile), else written from pixels.
    bool drawnAsShapes;
    bool hasQuality;       // a quality the user chooses (JPEG's)
    bool storesResolution; // the file carries the resolution it is printed at
    bool hasPages;         // holds a sheet of several pages; else one page at most
    bool outlinesText;     // may carry its text as the glyphs' outlines instead of as text
};

// Every format, in the enum's order.
std::span<const ExportFormatInfo> exportFormats();
const ExportFormatInfo& exportFormatInfo(ExportFormat format);

// The format of an item of the window's format list, in the enum's order; none for no item.
constexpr std::optional<ExportFormat> exportFormatOfItem(int item)
{
    if (item < 0 || item >= kExportFormatCount)
        return std::nullopt;
    return static_cast<ExportFormat>(item);
}

// PDF and SVG: drawn as shapes at a size in millimetres rather than written from pixels.
bool isVectorFormat(ExportFormat format);

// The lower-case name ("bmp"), and the format of one, written exactly so.
QString exportFormatName(ExportFormat format);
std::optional<ExportFormat> exportFormatOfName(const QString& name);
QStringList exportFormatNames();

// The format whose label ("BMP") is exactly `label`.
std::optional<ExportFormat> exportFormatOfLabel(const QString& label);
QStringList exportFormatLabels();

// ".bmp", ".jpg", ".gif", ".png", ".pdf", ".svg".
QString formatExtension(ExportFormat format);

// The format whose extension the name ends in, in any letter case.
std::optional<ExportFormat> exportFormatOfFileName(const QString& fileName);
