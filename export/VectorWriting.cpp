#include "export/VectorWriting.h"

#include "document/SafeFile.h"
#include "pixels/Errors.h"

#include <QBuffer>

#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>
#include <cmath>

void writePdf(QIODevice& device, const QString& title, int dotsPerInch, const QPageLayout& firstPage,
              const std::function<void(QPdfWriter& writer, QPainter& painter)>& draw)
{
    QPdfWriter writer(&device);
    writer.setCreator(QStringLiteral("Tabelky"));
    writer.setTitle(title);
    writer.setResolution(dotsPerInch);
    if (!writer.setPageLayout(firstPage))
        throw ImageWriteError("Velikost stránky PDF nelze nastavit.");
    QPainter painter;
    if (!painter.begin(&writer))
        throw ImageWriteError("PDF nelze začít kreslit.");
    draw(writer, painter);
    if (!painter.end())
        throw ImageWriteError("PDF nelze dokončit.");
}

namespace {

// A length in millimetres as the SVG's size gives it: to a ten-thousandth, without trailing zeros.
QByteArray millimetres(double mm) { return QByteArray::number(std::round(mm * 1e4) / 1e4, 'g', 12) + "mm"; }

// QSvgGenerator gives the drawing's size in whole units of its resolution; the exact page is
// written over it in the opening element, the only place it stands.
QByteArray withExactSize(QByteArray svg, QSizeF points)
{
    const qsizetype open = svg.indexOf("<svg ");
    const qsizetype close = open < 0 ? -1 : svg.indexOf('>', open);
    if (close < 0)
        throw ImageWriteError("SVG nelze dokončit.");
    QByteArray head = svg.mid(open, close - open);
    const auto replace = [&](const char* name, double mm) {
        const QByteArray key = QByteArray(name) + "=\"";
        const qsizetype at = head.indexOf(" " + key);
        const qsizetype end = at < 0 ? -1 : head.indexOf('"', at + 1 + key.size());
        if (end < 0)
            throw ImageWriteError("SVG nelze dokončit.");
        head.replace(at + 1 + key.size(), end - (at + 1 + key.size()), millimetres(mm));
    };
    replace("width", points.width() * 25.4 / 72.0);
    replace("height", points.height() * 25.4 / 72.0);
    svg.replace(open, close - open, head);
    return svg;
}

} // namespace

void writeSvg(QIODevice& device, const QString& title, QSizeF points,
              const std::function<void(QPainter& painter)>& draw)
{
    // QSvgGenerator holds the whole drawing until it ends anyway; it is finished here and then
    // written with its exact size.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QSvgGenerator generator;
        generator.setOutputDevice(&buffer);
        generator.setResolution(72);
        generator.setSize(points.toSize());
        generator.setViewBox(QRectF(QPointF(0, 0), points));
        generator.setTitle(title);
        generator.setDescription(QStringLiteral("Tabelky"));
        QPainter painter;
        if (!painter.begin(&generator))
            throw ImageWriteError("SVG nelze začít kreslit.");
        draw(painter);
        if (!painter.end())
            throw ImageWriteError("SVG nelze dokončit.");
    }
    const QByteArray svg = withExactSize(buffer.data(), points);
    if (!writeFully(device, svg.constData(), svg.size()))
        throw ImageWriteError(device.errorString());
}
