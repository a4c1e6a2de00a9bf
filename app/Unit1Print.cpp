// Printing the sign, through the print preview.
#include "app/PictureOperation.h"
#include "app/SaveLocations.h"
#include "app/SignPrinting.h"
#include "app/Unit1.h"

#include "document/SafeFile.h"
#include "export/VectorWriting.h"
#include "pixels/Errors.h"

#include <QDir>
#include <QFileInfo>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QStandardPaths>
#include <algorithm>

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
            writePdf(device, printer.docName(), printer.resolution(), printer.pageLayout(),
                     [&](QPdfWriter& writer, QPainter& painter) {
                         printed = drawPrintedSign(painter, writer.pageLayout(), writer.resolution(), sign);
                     });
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

QSizeF printPlan(QPrinter& printer, const PagePlan& plan, const PlannedSign& signAt)
{
    const QSizeF first = plan.pages.front().front().size();
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty()) {
        // The plan's paper exactly, through the one safe writer, as the export writes it.
        writeVectorPages(plan, signAt, ExportFormat::Pdf, printer.outputFileName(), printer.docName());
        return first;
    }
    QPainter painter;
    if (!painter.begin(&printer))
        throw ImageWriteError("Tiskárnu nelze použít. Zkontrolujte její nastavení nebo tiskněte do souboru PDF.");
    const int resolution = printer.resolution();
    const QPageLayout layout = printer.pageLayout();
    const QRectF full = layout.fullRectPixels(resolution);
    const QRectF printable = layout.paintRectPixels(resolution);
    // The painter's origin is the printable area's top left; the plan's page sits centred on the paper.
    const double dotsPerMm = resolution / 25.4;
    const double scale = std::min(
        {1.0, full.width() / (plan.pageMm.width() * dotsPerMm), full.height() / (plan.pageMm.height() * dotsPerMm)});
    const double units = dotsPerMm * scale;
    const QPointF origin =
        full.center() - QPointF(plan.pageMm.width(), plan.pageMm.height()) * units / 2 - printable.topLeft();
    for (int page = 0; page < static_cast<int>(plan.pages.size()); ++page) {
        if (page > 0 && !printer.newPage())
            throw ImageWriteError("Další stránku nelze začít tisknout.");
        drawPlannedPage(painter, plan, page, signAt, units, origin);
    }
    painter.end();
    return first * scale;
}

void TForm1::Button8Click(QObject*)
{
    if (pictureBusy_)
        return;
    // The picture comes as the export takes it: the bytes a sign file carried, else its file read
    // again.
    std::optional<VectorSign> sign;
    {
        PictureOperation busy(*this);
        WindowProgress progress(*this);
        sign.emplace(prepareVectorSign(resolvedSign(/*rereadPicture=*/true), pageSize(), &progress));
    }
    // Named as the exported PDF is; a print to a file is offered under the sign's name, in the
    // folder the last one went to (else where exports go).
    const QString stem =
        SignFileName.isEmpty() ? signNameStem(document_.text) : QFileInfo(SignFileName).completeBaseName();
    const QString folder =
        !PrintFolder.isEmpty() && QFileInfo(PrintFolder).isDir()
            ? PrintFolder
            : exportStartFolder(ExportFolder, QStandardPaths::writableLocation(QStandardPaths::PicturesLocation),
                                QDir::homePath());
    const PrintJob job{vectorSignTitle(*sign), QDir(folder).filePath(stem + QStringLiteral(".pdf"))};
    const auto rememberFolder = [this](const QPrinter& printer) {
        if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty())
            PrintFolder = QFileInfo(printer.outputFileName()).absolutePath();
    };
    // The dialog calls back from its own event loop, so an error is shown here, not thrown.
    if (isPlainSignPage(printSetup_)) {
        dialogs_->printPreview(
            this,
            [&](QPrinter& printer) {
                try {
                    const QSizeF printed = printSign(printer, *sign);
                    rememberFolder(printer);
                    return printed;
                } catch (const std::exception& e) {
                    dialogs_->error(this, QString::fromUtf8(e.what()));
                    return QSizeF();
                }
            },
            job);
        return;
    }
    // A paper, a sheet or crop marks: the printer starts with the plan's paper.
    const PagePlan plan = planPages(printSetup_, pageSize(), printSetup_.copies);
    const QPageLayout start(QPageSize(plan.pageMm, QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch),
                            QPageLayout::Portrait, QMarginsF(0, 0, 0, 0));
    const PlannedSign signAt = [&](int) -> const VectorSign& { return *sign; };
    dialogs_->printPreviewOn(
        this,
        [&](QPrinter& printer) {
            try {
                const QSizeF printed = printPlan(printer, plan, signAt);
                rememberFolder(printer);
                return printed;
            } catch (const std::exception& e) {
                dialogs_->error(this, QString::fromUtf8(e.what()));
                return QSizeF();
            }
        },
        start, job);
}
