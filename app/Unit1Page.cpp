// The export's page: the physical size in the export group's title row and the "Stránka…" dialog.
#include "app/PageDialog.h"
#include "app/Unit1.h"

#include "document/ExportFormats.h"

#include <QGroupBox>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <algorithm>

namespace {

// Centimetres with one decimal, as Czech writes them.
QString centimetres(int pixels, int dpi) { return QLocale(QLocale::Czech).toString(pixels * 2.54 / dpi, 'f', 1); }

QString physicalSizeText(int width, int height, int dpi)
{
    return QStringLiteral("%1 × %2 cm při %3 dpi").arg(centimetres(width, dpi), centimetres(height, dpi)).arg(dpi);
}

} // namespace

void TForm1::createPageControls()
{
    // In the group's title row, beside "Export", so the fields below keep their places.
    PhysicalSizeLabel = new QLabel(GroupBox4);
    PhysicalSizeLabel->setGeometry(52, 0, 142, 14);
    PhysicalSizeLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    PageButton = new QPushButton(QStringLiteral("Stránka…"), GroupBox4);
    PageButton->setGeometry(196, 0, 61, 14);
    PageButton->setToolTip(QStringLiteral("Rozlišení obrázku; papír, okraj, spadávka a arch pro PDF, SVG a tisk"));
}

void TForm1::bindPageControls()
{
    connect(PageButton, &QPushButton::clicked, this, [this] { guarded([&] { PageButtonClick(PageButton); }); });
    for (SpinEdit* field : {SpinEdit2, SpinEdit3})
        connect(field, &SpinEdit::changed, this, [this] { showPhysicalSize(); });
    connect(ComboBox2, &ComboBox::changed, this, [this] { showPhysicalSize(); });
    showPhysicalSize();
}

void TForm1::PageButtonClick(QObject*)
{
    PageDialog dialog(printSetup_, document_.page, this);
    dialog.setSign(document_.settings);
    if (!dialogs_->runDialog(dialog))
        return;
    printSetup_ = dialog.setup();
    if (const std::optional<PageSizeMm> sized = dialog.sizedPage())
        showSizeFor(*sized);
    showPhysicalSize();
}

void TForm1::showPhysicalSize()
{
    const std::optional<ExportFormat> format = exportFormatOfItem(ComboBox2->itemIndex());
    QString text;
    QSizeF cm; // the size on paper, for the line's shorter forms
    if (format && !isVectorFormat(*format)) {
        // The pixels the export writes (also while the fields show millimetres).
        text = physicalSizeText(document_.settings.width, document_.settings.height, printSetup_.dpi);
        cm = QSizeF(document_.settings.width, document_.settings.height) * (2.54 / printSetup_.dpi);
        if (!exportFormatInfo(*format).storesResolution)
            text = QStringLiteral("GIF rozlišení neukládá");
    } else if (format) {
        text = pageDescription(printSetup_);
        cm = signSizeOnPaperMm(checkedSign()) / 10;
    }
    // How far the sign reads, which its size is chosen for; where the whole line does not fit,
    // the size in centimetres with it, then shorter, the whole in the tooltip.
    QStringList shown{text};
    if (format && *format != ExportFormat::Gif) {
        const QStringList reading = readingTexts();
        text += QStringLiteral("; ") + reading.front();
        shown = {text};
        const QLocale czech(QLocale::Czech);
        for (const int decimals : {1, 0})
            for (const QString& r : reading)
                shown << QStringLiteral("%1 × %2 cm, %3")
                             .arg(czech.toString(cm.width(), 'f', decimals), czech.toString(cm.height(), 'f', decimals),
                                  r);
    }
    const QFontMetrics metrics = PhysicalSizeLabel->fontMetrics();
    const int room = PhysicalSizeLabel->width();
    const auto fits = std::find_if(shown.begin(), shown.end(),
                                   [&](const QString& s) { return metrics.horizontalAdvance(s) <= room; });
    PhysicalSizeLabel->setText(metrics.elidedText(fits != shown.end() ? *fits : shown.back(), Qt::ElideRight, room));
    PhysicalSizeLabel->setToolTip(text);
}
