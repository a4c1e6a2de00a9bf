#include "document/ExportFormats.h"

#include <array>

namespace {

constexpr std::array<ExportFormatInfo, kExportFormatCount> kFormats = {{
    //                                                           shapes quality dpi   pages  outlines
    {ExportFormat::Bmp, "bmp", ".bmp", "BMP", "Tabelka BMP|*.bmp", false, false, true, false, false},
    {ExportFormat::Jpg, "jpg", ".jpg", "JPG", "Tabelka JPG|*.jpg", false, true, true, false, false},
    {ExportFormat::Gif, "gif", ".gif", "GIF", "Tabelka GIF|*.gif", false, false, false, false, false},
    {ExportFormat::Png, "png", ".png", "PNG", "Tabelka PNG|*.png", false, false, true, false, false},
    {ExportFormat::Pdf, "pdf", ".pdf", "PDF", "Tabelka PDF|*.pdf", true, false, false, true, false},
    {ExportFormat::Svg, "svg", ".svg", "SVG", "Tabelka SVG|*.svg", true, false, false, false, true},
}};

constexpr bool inEnumOrder()
{
    for (int i = 0; i < kExportFormatCount; ++i)
        if (static_cast<int>(kFormats[static_cast<size_t>(i)].format) != i)
            return false;
    return true;
}
static_assert(inEnumOrder(), "the format table is indexed by ExportFormat");

using Text = const char* ExportFormatInfo::*;

std::optional<ExportFormat> formatWith(Text field, const QString& text)
{
    for (const ExportFormatInfo& f : kFormats)
        if (text == QLatin1String(f.*field))
            return f.format;
    return std::nullopt;
}

QStringList column(Text field)
{
    QStringList texts;
    for (const ExportFormatInfo& f : kFormats)
        texts << QLatin1String(f.*field);
    return texts;
}

} // namespace

std::span<const ExportFormatInfo> exportFormats() { return kFormats; }

const ExportFormatInfo& exportFormatInfo(ExportFormat format) { return kFormats.at(static_cast<size_t>(format)); }

bool isVectorFormat(ExportFormat format) { return exportFormatInfo(format).drawnAsShapes; }

QString exportFormatName(ExportFormat format) { return QLatin1String(exportFormatInfo(format).name); }

std::optional<ExportFormat> exportFormatOfName(const QString& name)
{
    return formatWith(&ExportFormatInfo::name, name);
}

QStringList exportFormatNames() { return column(&ExportFormatInfo::name); }

std::optional<ExportFormat> exportFormatOfLabel(const QString& label)
{
    return formatWith(&ExportFormatInfo::label, label);
}

QStringList exportFormatLabels() { return column(&ExportFormatInfo::label); }

QString formatExtension(ExportFormat format) { return QLatin1String(exportFormatInfo(format).extension); }

std::optional<ExportFormat> exportFormatOfFileName(const QString& fileName)
{
    for (const ExportFormatInfo& f : kFormats)
        if (fileName.endsWith(QLatin1String(f.extension), Qt::CaseInsensitive))
            return f.format;
    return std::nullopt;
}
