// Printing the sign, through the print preview.
#include "app/PictureOperation.h"
#include "app/SignPrinting.h"
#include "app/Unit1.h"

#include "sign/Errors.h"

#include <QPainter>
#include <QPrinter>

QSizeF printSign(QPrinter& printer, const VectorSign& sign)
{
    QPainter painter;
    if (!painter.begin(&printer))
        throw ImageWriteError("Tiskárnu nelze použít. Zkontrolujte její nastavení nebo tiskněte do souboru PDF.");
    // The painter's origin is the printable area's top left.
    const QRectF area(QPointF(0, 0), printer.pageLayout().paintRectPixels(printer.resolution()).size());
    const QRectF page = fitPage(sign.page, area);
    drawVectorSign(painter, sign, page);
    painter.end();
    const double mmPerDot = 25.4 / printer.resolution();
    return page.size() * mmPerDot;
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
