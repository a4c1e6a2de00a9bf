// A sign of several symbols: how many, which one the picture list and the picture buttons act
// on, the working picture of each, and a click into the preview choosing a symbol.
#include "app/Unit1.h"

#include "export/PictureRaster.h"
#include "export/SignExport.h"
#include "sign/ResolvedSign.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>

namespace {

// "2 symboly" to "4 symboly", the number its key in the menu.
QString symbolsCaption(int count) { return QStringLiteral("&%1 symboly").arg(count); }

} // namespace

void TForm1::createSymbolCommands(QMenu* menu)
{
    SymbolCountMenu = menu->addMenu(QStringLiteral("Počet &symbolů"));
    SymbolCountMenu->setToolTip(QStringLiteral("Kolik bezpečnostních značek stojí vedle sebe v rozvržení „Více "
                                               "symbolů“"));
    auto* counts = new QActionGroup(SymbolCountMenu);
    for (int count = kMinSymbols; count <= kMaxSymbols; ++count) {
        QAction* a = SymbolCountMenu->addAction(symbolsCaption(count));
        a->setCheckable(true);
        counts->addAction(a);
        SymbolCountActions.push_back(a);
        connect(a, &QAction::triggered, this, [this, count] { guarded([&] { SymbolCountClick(count); }); });
    }
    SymbolCountMenu->addSeparator();
    // One key for every count, 2, 3, 4 and round again: Ctrl+Alt with a number is the escape
    // arrow's on the keypad, which some systems give as the row's numbers.
    NextSymbolCountAction = addWindowCommand(SymbolCountMenu, QStringLiteral("&Další počet"),
                                             {QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_S)});
    connect(NextSymbolCountAction, &QAction::triggered, this, [this] {
        guarded([&] {
            const int count = symbolCountOf(signPictureCount(document_.settings));
            if (document_.settings.layout != SignLayoutKind::MultiSymbol)
                SymbolCountClick(count);
            else
                SymbolCountClick(count == kMaxSymbols ? kMinSymbols : count + 1);
        });
    });
    SymbolMenu = menu->addMenu(QStringLiteral("Upravovaný s&ymbol"));
    auto* symbols = new QActionGroup(SymbolMenu);
    for (int i = 0; i < kMaxSymbols; ++i) {
        QAction* a = addWindowCommand(SymbolMenu, QStringLiteral("&%1. symbol").arg(i + 1),
                                      {QKeySequence(Qt::CTRL | static_cast<Qt::Key>(Qt::Key_1 + i))});
        a->setCheckable(true);
        symbols->addAction(a);
        SymbolActions.push_back(a);
        connect(a, &QAction::triggered, this, [this, i] { guarded([&] { SymbolClick(i); }); });
    }
    connect(Image1, &PreviewImage::clickedAt, this, [this](QPoint at) { guarded([&] { previewClicked(at); }); });
    showSymbolChoices();
}

void TForm1::showSymbolChoices()
{
    if (!SymbolMenu)
        return; // not made yet
    const SignExportSettings& s = document_.settings;
    // The layout too: choosing the count chooses the layout, and the layout another symbol.
    LayoutActions.at(signLayoutRow(s.layout))->setChecked(true);
    const bool several = s.layout == SignLayoutKind::MultiSymbol;
    const int count = symbolCountOf(signPictureCount(s));
    for (size_t i = 0; i < SymbolCountActions.size(); ++i)
        SymbolCountActions[i]->setChecked(several && static_cast<int>(i) + kMinSymbols == count);
    for (size_t i = 0; i < SymbolActions.size(); ++i) {
        QAction* a = SymbolActions[i];
        // Only the symbols the sign has; a sign of one symbol acts on its one picture.
        a->setVisible(static_cast<int>(i) < count);
        a->setEnabled(several && static_cast<int>(i) < count);
        a->setChecked(several && static_cast<int>(i) == s.activePicture);
    }
    SymbolMenu->setEnabled(several);
}

std::unique_ptr<Bitmap> TForm1::workingPictureOf(const SignPicture& picture) const
{
    const std::shared_ptr<const PictureSource> source = picture.source ? picture.source : pictureSourceOf(picture);
    const PictureLook look{picture.record, picture.transparentColor, picture.blankKeyed};
    return pictureRaster(*source, look, PictureScale::preview(Image1->width()));
}

std::vector<std::unique_ptr<Bitmap>> TForm1::otherWorkingPictures(std::vector<SignPicture>& others) const
{
    std::vector<std::unique_ptr<Bitmap>> pictures;
    for (SignPicture& p : others) {
        // Read once: the source stays with the picture for every output after.
        if (!p.source)
            p.source = pictureSourceOf(p);
        pictures.push_back(workingPictureOf(p));
    }
    return pictures;
}

std::vector<Bitmap*> TForm1::previewSymbolPictures()
{
    const SignExportSettings& s = document_.settings;
    const int count = signSymbolCount(s);
    std::vector<Bitmap*> pictures;
    for (int i = 0; i < count; ++i) {
        Bitmap* p = nullptr;
        if (i == s.activePicture) {
            p = PictureBitmap.get();
        } else {
            const size_t other = static_cast<size_t>(i < s.activePicture ? i : i - 1);
            if (i < signPictureCount(s) && other < OtherPictureBitmaps.size())
                p = OtherPictureBitmaps[other].get();
        }
        if (!p) {
            if (!blankSymbol_)
                blankSymbol_ = workingPictureOf(SignPicture{});
            p = blankSymbol_.get();
        }
        pictures.push_back(p);
    }
    return pictures;
}

void TForm1::SymbolCountClick(int count)
{
    if (pictureBusy_)
        return;
    count = std::clamp(count, kMinSymbols, kMaxSymbols);
    // The count is the layout's: choosing it chooses the layout of several symbols.
    if (document_.settings.layout != SignLayoutKind::MultiSymbol)
        LayoutClick(SignLayoutKind::MultiSymbol);
    if (document_.settings.activePicture >= count)
        SymbolClick(count - 1);
    std::vector<SignPicture> pictures = signPictures(document_);
    const int active = document_.settings.activePicture;
    // Fewer symbols drop the last pictures (undo brings them back); more add blank squares.
    while (static_cast<int>(pictures.size()) > count) {
        pictures.pop_back();
        OtherPictureBitmaps.pop_back();
    }
    while (static_cast<int>(pictures.size()) < count) {
        pictures.emplace_back();
        OtherPictureBitmaps.push_back(workingPictureOf(SignPicture{}));
    }
    setSignPictures(document_, std::move(pictures), active);
    Button1Click(nullptr);
}

void TForm1::SymbolClick(int index)
{
    if (pictureBusy_ || document_.settings.layout != SignLayoutKind::MultiSymbol)
        return;
    const int count = symbolCountOf(signPictureCount(document_.settings));
    if (index < 0 || index >= count || index == document_.settings.activePicture)
        return;
    // A symbol past the sign's pictures becomes one: a blank square.
    if (index >= signPictureCount(document_.settings)) {
        std::vector<SignPicture> pictures = signPictures(document_);
        while (static_cast<int>(pictures.size()) <= index) {
            pictures.emplace_back();
            OtherPictureBitmaps.push_back(workingPictureOf(SignPicture{}));
        }
        setSignPictures(document_, std::move(pictures), document_.settings.activePicture);
    }
    // The working pictures change places as the pictures do.
    const int before = document_.settings.activePicture;
    std::vector<std::unique_ptr<Bitmap>> bitmaps = std::move(OtherPictureBitmaps);
    bitmaps.insert(bitmaps.begin() + before, std::move(PictureBitmap));
    PictureBitmap = std::move(bitmaps[static_cast<size_t>(index)]);
    bitmaps.erase(bitmaps.begin() + index);
    OtherPictureBitmaps = std::move(bitmaps);
    setSignPictures(document_, signPictures(document_), index);
    // The working picture is at the preview's scale: what an export rebuilt was another symbol's.
    document_.pictureRebuiltWidth = 0;
    previewPicture_.reset();
    selectPictureInList();
    showDocument(TextHistory::Keep);
    Button1Click(nullptr);
}

void TForm1::previewClicked(QPoint at)
{
    if (document_.settings.layout != SignLayoutKind::MultiSymbol)
        return;
    if (const std::optional<int> symbol = symbolAt(previewLayout_, Point{at.x(), at.y()}))
        SymbolClick(*symbol);
}
