#include "export/VectorExport.h"

#include "document/SafeFile.h"
#include "export/PdfBoxes.h"
#include "export/VectorWriting.h"

#include "document/SignFile.h"
#include "pictures/SvgDrawing.h"
#include "pixels/Errors.h"
#include "pixels/Rounding.h"
#include "sign/SignRenderer.h"
#include "sign/VectorCanvas.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>
#include <cmath>

int millimetresToPixels(int mm, int dpi) { return static_cast<int>(std::lround(mm * static_cast<double>(dpi) / 25.4)); }

std::optional<int> paperWidthMm(const QString& name)
{
    static const int kWidths[] = {841, 594, 420, 297, 210, 148, 105};
    const QString n = name.trimmed().toLower();
    if (n.size() != 2 || n[0] != QLatin1Char('a') || n[1] < QLatin1Char('0') || n[1] > QLatin1Char('6'))
        return std::nullopt;
    return kWidths[n[1].unicode() - '0'];
}

namespace {

constexpr double kPointsPerMm = 72.0 / 25.4;

// The page's exact size in points (PDF and SVG both keep the millimetres as they are).
QSizeF pagePoints(PageSizeMm page) { return QSizeF(page.width, page.height) * kPointsPerMm; }

// The page's pixels at the layout resolution: what a reader rendering it at that resolution makes
// of it (any part of a pixel counts).
int pagePixels(double points)
{
    return std::max(1, static_cast<int>(std::ceil(points * (kVectorLayoutDpi / 72.0) - 1e-6)));
}

} // namespace

namespace {

// One picture as the vector output draws it: as pixels at its own resolution and, an SVG, as
// shapes, both from the same source; `one` shows it as its one picture.
VectorSign::Symbol vectorSymbol(const PictureSource& source, const SignExportSettings& one, PixelProgress* progress)
{
    VectorSign::Symbol symbol;
    symbol.picture = pictureRaster(source, pictureLookOf(one), PictureScale::own(), progress);
    if (const SvgDrawing* drawing = source.drawing()) {
        const bool turned = one.record.quarterTurns % 2 == 1;
        const PixelSize loaded = turned ? PixelSize{symbol.picture->height(), symbol.picture->width()}
                                        : PixelSize{symbol.picture->width(), symbol.picture->height()};
        symbol.svgPicture = SvgVectorPicture::make(*drawing, loaded, one.record, one.transparentColor);
    }
    return symbol;
}

} // namespace

VectorSign prepareVectorSign(const ResolvedSign& resolved, PageSizeMm page, PixelProgress* progress)
{
    VectorSign sign;
    sign.page = page;
    sign.settings = resolved.settings;
    const QSizeF points = pagePoints(page);
    sign.settings.width = pagePixels(points.width());
    sign.settings.height = pagePixels(points.height());
    VectorSign::Symbol first = vectorSymbol(resolved.picture(), sign.settings, progress);
    sign.picture = std::move(first.picture);
    sign.svgPicture = std::move(first.svgPicture);
    for (int i = 1; i < signSymbolCount(sign.settings); ++i) {
        const bool own = i < signPictureCount(sign.settings) && i < static_cast<int>(resolved.pictures.size());
        const std::shared_ptr<const PictureSource> source = own ? resolved.pictureShared(i) : PictureSource::blank();
        sign.moreSymbols.push_back(vectorSymbol(*source, symbolSettings(sign.settings, i), progress));
    }
    return sign;
}

SignLayout vectorSignLayout(const VectorSign& sign, const TextMeasure& measure)
{
    const SignExportSettings& s = sign.settings;
    std::vector<PixelSize> sizes{{sign.picture->width(), sign.picture->height()}};
    for (const VectorSign::Symbol& symbol : sign.moreSymbols)
        sizes.push_back({symbol.picture->width(), symbol.picture->height()});
    const SignContent content = sizes.size() > 1 ? signContentOf(s, sizes) : signContentOf(s);
    // The pictogram at its own resolution is laid out fitted to the square, as the bitmap export's is.
    return layOutSign(content, sizes.front(), exportTarget(s.width, s.height), measure);
}

QRectF fitPage(PageSizeMm page, const QRectF& area)
{
    const double scale = std::min(area.width() / page.width, area.height() / page.height);
    const QSizeF size(page.width * scale, page.height * scale);
    return QRectF(area.center() - QPointF(size.width() / 2, size.height() / 2), size);
}

void drawVectorSign(QPainter& painter, const VectorSign& sign, const QRectF& page)
{
    const int W = sign.settings.width;
    // The sign's width spans the page's; the page's height in the sign's pixels follows.
    const double scale = page.width() / W;
    const double pageHeight = page.height() / scale;
    painter.save();
    painter.translate(page.topLeft());
    painter.scale(scale, scale);
    painter.setClipRect(QRectF(0, 0, W, pageHeight)); // the text band reaches past the bottom
    painter.fillRect(QRectF(0, 0, W, pageHeight), Qt::white);
    VectorCanvas canvas(painter);
    canvas.setTextAsOutlines(sign.textAsOutlines);
    // Each picture that is an SVG is drawn as its shapes, the others as their bitmaps.
    std::vector<Bitmap*> pictures{sign.picture.get()};
    std::vector<const SvgVectorPicture*> drawings{sign.svgPicture ? &*sign.svgPicture : nullptr};
    for (const VectorSign::Symbol& symbol : sign.moreSymbols) {
        pictures.push_back(symbol.picture.get());
        drawings.push_back(symbol.svgPicture ? &*symbol.svgPicture : nullptr);
    }
    canvas.setPictureDrawing([&](QPainter& p, const QRectF& r, std::optional<Color> ink, const Bitmap& source) {
        for (size_t i = 0; i < pictures.size(); ++i)
            if (pictures[i] == &source && drawings[i]) {
                drawings[i]->draw(p, r, ink);
                return true;
            }
        return false;
    });
    const SignLayout layout = vectorSignLayout(sign, SignTextMeasure());
    if (pictures.size() > 1)
        drawSign(canvas, layout, pictures);
    else
        drawSign(canvas, layout, *sign.picture);
    painter.restore();
}

QString vectorSignTitle(const VectorSign& sign) { return sign.settings.lines.join(QLatin1Char(' ')); }

namespace {

void writeSignPdf(const VectorSign& sign, QIODevice& device)
{
    // QPdfWriter's page is whole points: the sign is drawn at its exact size from the top left of
    // a page rounded up, and the page's box is then the exact page.
    const QSizeF mm(sign.page.width, sign.page.height);
    const QPageSize written = wholePointsPage(mm);
    const double writtenHeight = written.sizePoints().height();
    PdfBoxesDevice boxed(device, 1, [&](int) {
        PdfPageBoxes boxes;
        boxes.media = pdfRect(QRectF(QPointF(0, 0), mm), writtenHeight);
        return boxes;
    });
    writePdf(boxed, vectorSignTitle(sign), 1200, QPageLayout(written, QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)),
             [&](QPdfWriter& writer, QPainter& painter) {
                 drawVectorSign(painter, sign, QRectF(QPointF(0, 0), mm * (writer.resolution() / 25.4)));
             });
    boxed.finish();
}

void writeSignSvg(const VectorSign& sign, QIODevice& device)
{
    // The page of the PDF: both files show the same layout at the same size.
    const QSizeF points = pagePoints(sign.page);
    writeSvg(device, sign.settings.lines.join(QLatin1Char(' ')), points,
             [&](QPainter& painter) { drawVectorSign(painter, sign, QRectF(QPointF(0, 0), points)); });
}

} // namespace

void writeVectorFile(const VectorSign& sign, ExportFormat format, const QString& path)
{
    if (!isVectorFormat(format))
        throw ImageWriteError("Tento formát se nekreslí jako vektory.");
    writeFileSafely(path, [&](QIODevice& device) {
        if (format == ExportFormat::Pdf)
            writeSignPdf(sign, device);
        else
            writeSignSvg(sign, device); // neither says when a write fails: the device keeps it
    });
}
