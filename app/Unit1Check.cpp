// "Kontrola podle normy" and how far the sign reads, in the export group's size line.
#include "app/CheckDialog.h"
#include "app/Unit1.h"

#include "app/Controls.h"
#include "document/Backgrounds.h"
#include "export/StandardCheck.h"
#include "pictures/PictogramCatalogue.h"

#include <QCheckBox>
#include <QRadioButton>
#include <QScrollBar>
#include <utility>

CheckedSign TForm1::checkedSign() const
{
    CheckedSign sign;
    ResolvedSign resolved = resolvedSign();
    sign.settings = std::move(resolved.settings);
    // The picture as it was chosen, also when its file has gone since.
    sign.pictures = std::move(resolved.pictures);
    sign.format = document_.format;
    sign.print = document_.print;
    sign.page = document_.page;
    sign.pictogramFamily = pictogramFamilyOf(sign.settings.picturePath, PictureFolder);
    return sign;
}

void TForm1::CheckClick(QObject*)
{
    // Each mend is a change of the sign as a user would make it, and the check runs again on it.
    for (;;) {
        const CheckReport report = checkSign(checkedSign());
        CheckDialog dialog(report, this);
        if (!dialogs_->runDialog(dialog) || !dialog.chosenMend())
            return;
        applyCheckMend(report.findings[static_cast<std::size_t>(*dialog.chosenMend())]);
        // Each mend is a step of the sign's history of its own, as its control's click would be.
        const int depth = std::exchange(handlerDepth_, 0);
        noteSignChange();
        handlerDepth_ = depth;
    }
}

void TForm1::applyCheckMend(const CheckFinding& finding)
{
    switch (finding.mend) {
    case CheckMend::None:
        return;
    case CheckMend::Family: {
        // The frame as its button's click, then the background as the list's choice.
        RadioGroup1->button(finding.frame)->click();
        if (const int item = itemOfBackground(finding.background); item >= 0 && item != ComboBox1->itemIndex()) {
            ComboBox1->setItemIndex(item);
            ComboBox1Change(ComboBox1);
        }
        return;
    }
    case CheckMend::StandardLook:
        StandardCheckBox->setChecked(true);
        return;
    case CheckMend::PictureSize:
        ScrollBar2->setValue(finding.pictureSize);
        return;
    case CheckMend::TextSize:
        SpinEdit1->setValue(finding.textSize);
        return;
    case CheckMend::SignSize:
        showSizeFor(finding.page);
        return;
    }
}

void TForm1::showSizeFor(PageSizeMm page)
{
    // The millimetres for PDF, SVG and print; a bitmap takes as many pixels at its resolution,
    // its resolution lowered where the pixels would be more than an export has.
    SignDocument shown = document_;
    shown.page = page;
    int dpi = printSetup_.dpi;
    const auto pixels = [&](int mm) { return static_cast<int>(std::lround(mm * dpi / 25.4)); };
    if (pixels(page.width) > kExportMaxWidth || pixels(page.height) > kExportMaxHeight) {
        dpi = std::max(kDpiMin, static_cast<int>(std::min(kExportMaxWidth * 25.4 / page.width,
                                                          kExportMaxHeight * 25.4 / page.height)));
        dialogs_->warning(this, QStringLiteral("Tabulka %1 × %2 mm by při %3 dpi měla víc pixelů, než obrázek smí "
                                               "mít; obrázek bude mít %4 dpi.")
                                    .arg(page.width)
                                    .arg(page.height)
                                    .arg(printSetup_.dpi)
                                    .arg(dpi));
        printSetup_.dpi = dpi;
    }
    shown.settings.width = std::clamp(pixels(page.width), 1, kExportMaxWidth);
    shown.settings.height = std::clamp(pixels(page.height), 1, kExportMaxHeight);
    showExportChoices(shown);
    showPhysicalSize();
}

QStringList TForm1::readingTexts() const
{
    const ReadingDistances reading = readingDistances(checkedSign(), previewMeasure_);
    // A text plate reads as far as its letters do.
    if (reading.symbolM <= 0)
        return {QStringLiteral("čitelné z %1").arg(metresText(reading.textM))};
    const QString symbol = QStringLiteral("čitelné z %1").arg(metresText(reading.symbolM));
    if (reading.textM <= 0)
        return {symbol};
    return {symbol + QStringLiteral(" (text %1)").arg(metresText(reading.textM)), symbol};
}
