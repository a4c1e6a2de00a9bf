#include "export/VectorWriting.h"

#include "pixels/Errors.h"

#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>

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

void writeSvg(QIODevice& device, const QString& title, QSizeF points,
              const std::function<void(QPainter& painter)>& draw)
{
    QSvgGenerator generator;
    generator.setOutputDevice(&device);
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
