// Printing the sign, through the print preview.
#include "app/PictureOperation.h"
#include "app/SignPrinting.h"
#include "app/Unit1.h"

#include "export/SafeFile.h"
#include "pixels/Errors.h"

#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

namespace {

// The sign on the page of `device`, whose painter's origin is the printable area's top left.
QSizeF drawPrintedSign(QPainter& painter, const QPageLayout& layout, int resolution, const VectorSign& sign)
{
    const QRectF area(QPointF(0, 0), layout.paintRectPixels(resolution).size());
    const QRectF page = fitPage(sign.page, area);
    drawVectorSign(painter, sign, page);
    const double mmPerDot = 25.4 / resolution;
    return page.size() * mmPerDot;
}

} // namespace

QSizeF printSign(QPrinter& printer, const VectorSign& sign)
{
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty()) {
        // Printing to a file writes it as every file of the program is written, whole or not at
        // all: the printer's own PDF output would leave a damaged file on a full disk unsaid.
        QSizeF printed;
        writeFileSafely(printer.outputFileName(), [&](QIODevice& device) {
            QPdfWriter writer(&device);
            writer.setCreator(QStringLiteral("Tabelky"));
            writer.setTitle(printer.docName());
            writer.setResolution(printer.resolution());
            if (!writer.setPageLayout(printer.pageLayout()))
                throw ImageWriteError("Velikost stránky PDF nelze nastavit.");
            QPainter painter;
            if (!painter.begin(&writer))
                throw ImageWriteError("PDF nelze začít kreslit.");
            printed = drawPrintedSign(painter, writer.pageLayout(), writer.resolution(), sign);
            if (!painter.end())
                throw ImageWriteError("PDF nelze dokončit.");
        });
        return printed;
    }
    QPainter painter;
    if (!painter.begin(&printer))
        throw ImageWriteError("Tiskárnu nelze použít. Zkontrolujte její nastavení nebo tiskněte do souboru PDF.");
    const QSizeF printed = drawPrintedSign(painter, printer.pageLayout(), printer.resolution(), sign);
    painter.end();
    return printed;
}

void TForm1::Button8Click(QObject*)
{
    if (pictureBusy_)
        return;
    // The picture comes as the export takes it: the bytes a sign file carried, else its file.
    std::optional<VectorSign> sign;
    {
        PictureOperation busy(*this);
        WindowProgress progress(*this);
        sign.emplace(prepareVectorSign(exportSettings(), pageSize(), &progress));
    }
    // The dialog calls back from its own event loop, so an error is shown here, not thrown.
    dialogs_->printPreview(this, [&](QPrinter& printer) {
        try {
            return printSign(printer, *sign);
        } catch (const std::exception& e) {
            dialogs_->error(this, QString::fromUtf8(e.what()));
            return QSizeF();
        }
    });
}
