// The export settings: width and height kept in the preview's proportions, the format choice.
#include "app/Unit1.h"

#include "document/SignDocument.h"
#include "export/ExportSize.h"
#include "export/ImageWriter.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <algorithm>

namespace {

// A field holds any integer while it has the focus. The linked value of one past a billion
// would not fit an int; every such value links to the same bound anyway.
int linkable(int value)
{
    constexpr int kLimit = 1'000'000'000;
    return std::clamp(value, -kLimit, kLimit);
}

} // namespace

void TForm1::relinkExportSize()
{
    // The width shown kept and the height written in the layout's proportion at once: through the
    // linked fields the height's link back would move the width by one where the proportion does
    // not divide it (210 mm at 4 : 3 is 157.5 high, 158, and 158 links back to 211).
    {
        const LinkedSize shown = relinkedToLayout({SpinEdit2->value(), SpinEdit3->value()}, document_.settings.layout,
                                                  sizeInMillimetres_ ? kVectorMinMm : 1,
                                                  sizeInMillimetres_ ? kVectorMaxWidthMm : kExportMaxWidth,
                                                  sizeInMillimetres_ ? kVectorMaxHeightMm : kExportMaxHeight);
        const UnlinkedSizes unlinked(showingExportSize_);
        SpinEdit2->setValue(shown.width);
        SpinEdit3->setValue(shown.height);
    }
    // The size the fields do not show takes the proportion too: the pixels while they show
    // millimetres, the page while they show pixels; else the next export of the other kind
    // draws the sign in the proportion of the layout before.
    const SignLayoutKind layout = document_.settings.layout;
    SignExportSettings& s = document_.settings;
    if (sizeInMillimetres_) {
        const LinkedSize pixels = relinkedToLayout({s.width, s.height}, layout, 1, kExportMaxWidth, kExportMaxHeight);
        s.width = pixels.width;
        s.height = pixels.height;
    } else {
        const LinkedSize page = relinkedToLayout({document_.page.width, document_.page.height}, layout, kVectorMinMm,
                                                 kVectorMaxWidthMm, kVectorMaxHeightMm);
        document_.page = {page.width, page.height};
    }
}

void TForm1::SpinEdit2Click(QObject* Sender)
{
    // Writing the height can change it, whose handler then writes the width back: the two fields
    // settle within a few runs, because writing the number already shown raises nothing.
    if (showingExportSize_)
        return;
    if (!SpinEdit2->text().isEmpty() && Sender == SpinEdit2)
        SpinEdit3->setValue(linkedHeight(linkable(SpinEdit2->value()), document_.settings.layout));
}

void TForm1::LayoutClick(SignLayoutKind layout)
{
    if (document_.settings.layout == layout)
        return;
    // Every other layout shows the first picture, so the picture controls act on that one.
    if (layout != SignLayoutKind::MultiSymbol)
        SymbolClick(0);
    document_.settings.layout = layout;
    showArrowChoice();
    // The export keeps its width and takes the layout's proportion, as the size fields link them.
    relinkExportSize();
    Button1Click(nullptr);
}

void TForm1::ArrowClick(ArrowDirection direction)
{
    if (document_.settings.arrow == direction)
        return;
    document_.settings.arrow = direction;
    showArrowChoice();
    Button1Click(nullptr);
}

void TForm1::showArrowChoice()
{
    // Offered where the layout draws an arrow; the other layouts keep the direction as it is.
    const bool offered = document_.settings.layout == SignLayoutKind::Escape;
    ArrowMenu->menuAction()->setEnabled(offered);
    for (QAction* a : ArrowActions)
        a->setEnabled(offered);
    ArrowActions.at(static_cast<size_t>(arrowDirectionInfo(document_.settings.arrow).direction))->setChecked(true);
}

void TForm1::TextPanelClick(TextPanel panel)
{
    if (document_.settings.textPanel == panel)
        return;
    document_.settings.textPanel = panel;
    Button1Click(nullptr);
}

void TForm1::SpinEdit3Click(QObject* Sender)
{
    if (showingExportSize_)
        return;
    if (!SpinEdit3->text().isEmpty() && Sender == SpinEdit3)
        SpinEdit2->setValue(linkedWidth(linkable(SpinEdit3->value()), document_.settings.layout));
}

void TForm1::SpinEdit2KeyUp(QObject*, int) { SpinEdit2Click(SpinEdit2); }

void TForm1::SpinEdit3KeyUp(QObject*, int) { SpinEdit3Click(SpinEdit3); }

void TForm1::SpinEdit2Exit(QObject*)
{
    if (SpinEdit2->text().isEmpty())
        SpinEdit2->setValue(0);
    if (sizeInMillimetres_ && SpinEdit2->value() < kVectorMinMm)
        SpinEdit2->setValue(kVectorMinMm);
}

void TForm1::SpinEdit3Exit(QObject*)
{
    if (SpinEdit3->text().isEmpty())
        SpinEdit3->setValue(0);
    if (sizeInMillimetres_ && SpinEdit3->value() < kVectorMinMm)
        SpinEdit3->setValue(kVectorMinMm);
}

void TForm1::ComboBox2Change(QObject*)
{
    const std::optional<ExportFormat> format = exportFormatOfItem(ComboBox2->itemIndex());
    if (!format)
        return;
    const bool quality = exportFormatInfo(*format).hasQuality;
    SpinEdit4->setEnabled(quality);
    Label3->setEnabled(quality);
    SaveDialog1Filter = QString::fromLatin1(exportFormatInfo(*format).dialogFilter);
    showSizeIn(isVectorFormat(*format));
}

TForm1::UnlinkedSizes::UnlinkedSizes(bool& showing) : showing_(showing), before_(showing) { showing_ = true; }

TForm1::UnlinkedSizes::~UnlinkedSizes() { showing_ = before_; }

void TForm1::showExportChoices(SignDocument shown)
{
    // The pixels go into the fields while they show pixels; the millimetres come back with a
    // vector format. A sign's size is its own, whatever its proportion: the fields take it
    // without linking one to the other, as the tool exports it.
    const UnlinkedSizes unlinked(showingExportSize_);
    showSizeIn(false);
    SpinEdit2->setValue(shown.settings.width);
    SpinEdit3->setValue(shown.settings.height);
    document_.page = shown.page;
    ComboBox2->setItemIndex(static_cast<int>(shown.format));
    ComboBox2Change(ComboBox2);
    SpinEdit4->setValue(shown.quality);
}
