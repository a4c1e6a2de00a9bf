// The live preview and the frame and background choice.
#include "app/Unit1.h"

#include "document/Backgrounds.h"
#include "export/PictureRaster.h"
#include "export/SignExport.h"
#include "export/SignWarnings.h"
#include "pixels/Errors.h"
#include "sign/SafetyColours.h"
#include "sign/SignRenderer.h"

#include <QAction>
#include <QCheckBox>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScrollBar>
#include <cmath>

void TForm1::Button1Click(QObject* Sender)
{
    const SignExportSettings& sign = document_.settings;
    // The buttons that need a drawn sign, and the picture size label.
    for (QPushButton* b : {Button2, Button8, Button5, Button6, Button7})
        b->setEnabled(true);
    Label5->setText(QString::number(sign.pictureSizePercent) + QStringLiteral(" %"));
    Label5->adjustSize();

    // A frame or picture choice brings the picture back to its base size. Moving the scroll bar
    // renders the whole sign once more, nested; this render then repaints everything again with
    // the same values, so the preview ends as after one render.
    const bool resetsSize = Sender == RadioGroup1 || Sender == FileListBox1;
    if (resetsSize)
        ScrollBar2->setValue(100);

    Canvas& canvas = Image1->surface().canvas();

    // The text colour follows the background when that was chosen.
    if (Sender == ComboBox1 || Sender == RadioGroup1) {
        document_.settings.textColor = automaticTextColor(SignBackColor);
        Panel2->setColor(sign.textColor);
    }

    // The lines as the text box shows them; with fitting, at the size every output draws, and
    // while the size field is empty, at the size of the render before. That size fitted again is
    // itself, and the sharp preview fits it to its own size as before.
    const bool sizeGiven = !SpinEdit1->text().isEmpty();
    SignContent content = signContentOf(sign);
    content.lines = memo->displayedLines();
    content.textPoints = sizeGiven ? sign.textSize : canvas.fontSize();
    content.sizePercent = resetsSize ? std::nullopt : std::optional<int>(sign.pictureSizePercent);
    const SignLook look = signLookOf(content);
    showLook(look);
    const PixelSize picture{PictureBitmap->width(), PictureBitmap->height()};
    const SignTarget target = previewTarget(1.0, Image1->width(), Image1->height());

    // A sign of several symbols: each symbol's working picture, the active one's size as above.
    const std::vector<Bitmap*> symbols = signSymbolCount(sign) > 1 ? previewSymbolPictures() : std::vector<Bitmap*>();
    for (size_t i = 0; i < symbols.size(); ++i) {
        const int index = static_cast<int>(i);
        const bool active = index == sign.activePicture;
        content.symbols.push_back(
            {PixelSize{symbols[i]->width(), symbols[i]->height()},
             active ? content.sizePercent : std::optional<int>(symbolSettings(sign, index).pictureSizePercent)});
    }
    const auto draw = [&](SignSurface& surface, const SignLayout& l, Bitmap& one) {
        if (symbols.empty())
            drawSign(surface, l, one);
        else
            drawSign(surface, l, symbols);
    };

    const SignLayout layout = layOutSign(content, picture, target, previewMeasure_);
    draw(canvas, layout, *PictureBitmap);
    showTextFit(layout.text.fits, sizeGiven ? layout.text.previewPoints : sign.textSize);
    // The symbol the picture controls act on is marked over the preview.
    std::optional<QRect> mark;
    if (static_cast<size_t>(sign.activePicture) < layout.symbols.size()) {
        const Rect& r = layout.symbols[static_cast<size_t>(sign.activePicture)];
        mark = QRect(r.left, r.top, r.width(), r.height());
    }
    Image1->setMark(mark);
    previewLayout_ = layout;
    showSymbolChoices();

    // On a screen with more pixels per point the same preview is drawn at that size, so it
    // stays sharp; the preview above stays what everything else reads. Its pictogram is drawn at
    // its own pixels, laid out as in the preview.
    const double ratio = Image1->pixelRatio();
    if (ratio > 1.0) {
        const SignLayout sharpLayout =
            layOutSign(content, picture, previewTarget(ratio, target.width, target.height), previewMeasure_);
        auto sharp = std::make_unique<Bitmap>(sharpLayout.width, sharpLayout.height);
        draw(sharp->canvas(), sharpLayout, previewPictureAt(sharp->width()));
        Image1->setSharpSurface(std::move(sharp));
    } else {
        Image1->setSharpSurface(nullptr);
    }
    Image1->update();
    // How far the sign reads follows its frame, colours and text.
    showPhysicalSize();
}

namespace {

// The safety colours by the names a sign shop knows them by.
QString safetyColourName(Color c)
{
    const struct {
        Color colour;
        const char* name;
    } kNames[] = {{kSafetyRed, "signální červená RAL 3001"},  {kSafetyOrange, "signální oranžová RAL 2010"},
                  {kSafetyYellow, "signální žlutá RAL 1003"}, {kSafetyBlue, "signální modrá RAL 5005"},
                  {kSafetyGreen, "signální zelená RAL 6032"}, {kWhite, "bílá"}};
    for (const auto& n : kNames)
        if (n.colour == c)
            return QString::fromUtf8(n.name);
    return QStringLiteral("zvolená barva");
}

QIcon swatch(Color c)
{
    QPixmap pixmap(TForm1::kBackgroundSwatch);
    pixmap.fill(toQColor(c));
    QPainter p(&pixmap);
    p.setPen(QColor(0x80, 0x80, 0x80));
    p.drawRect(0, 0, pixmap.width() - 1, pixmap.height() - 1);
    return QIcon(pixmap);
}

} // namespace

void TForm1::showBackgroundSwatches(bool standard)
{
    // Each colour of the list as the sign draws it: with the standard look, its safety colour.
    for (int item = 0; item < kOtherBackgroundItem; ++item) {
        const Color colour = backgroundOfItem(item);
        ComboBox1->setItemIcon(item, swatch(standard ? safetyBackground(colour) : colour));
    }
    swatchesStandard_ = standard;
}

void TForm1::showLook(const SignLook& look)
{
    // The controls show the colours the sign is drawn in; the document keeps the user's own, which
    // come back when the standard look is turned off.
    const bool standard = document_.settings.standardLook;
    if (standard != swatchesStandard_)
        showBackgroundSwatches(standard);
    ComboBox1->setToolTip(
        standard ? QStringLiteral("Barvy podle normy: pozadí se kreslí jako %1").arg(safetyColourName(look.background))
                 : QStringLiteral("Barva pásu s textem a pozadí tabelky"));
    Panel2->setShownColor(standard ? std::optional<Color>(look.textColor) : std::nullopt);
    Panel2->setEnabled(!standard);
    Panel2->setToolTip(standard ? QStringLiteral("Barvu textu určují „Barvy podle normy“: na tomto pozadí %1. Vlastní "
                                                 "barvu textu lze zvolit, když je vypnete.")
                                      .arg(look.textColor == kWhite ? QStringLiteral("bílá") : QStringLiteral("černá"))
                                : QStringLiteral("Barva textu: klepnutím ji zvolíte"));
}

Bitmap& TForm1::previewPictureAt(int side)
{
    const std::shared_ptr<const PictureSource> source = pictureSource();
    const PreviewPictureKey key{source.get(), pictureRecord(), PictureTransparentColor, PictureBitmap->transparent(),
                                side};
    if (previewPicture_ && key == previewPictureKey_)
        return *previewPicture_;
    // Made from the picture as it was read, as the export makes it at its size: nothing is read
    // again, and an SVG is drawn again at this size.
    std::unique_ptr<Bitmap> picture =
        pictureRaster(*source, pictureLookOf(document_.settings), PictureScale::atExport(side));
    picture->setTransparent(PictureBitmap->transparent());
    previewPicture_ = std::move(picture);
    previewPictureKey_ = key;
    return *previewPicture_;
}

void TForm1::showTextFit(bool fits, int points)
{
    QString note;
    QString tip;
    QColor colour(0xC0, 0, 0);
    if (!fits) {
        note = QStringLiteral("Text se nevejde – zmenšete písmo");
        tip = document_.settings.fitText
                  ? QStringLiteral("Text se nevejde ani nejmenším písmem, na které jej přizpůsobení zmenší "
                                   "(%1). Zkraťte jej nebo rozdělte řádky.")
                        .arg(kSmallestFittedPoints)
                  : QStringLiteral("Řádek je širší než tabelka nebo text přesahuje pás. Zmenšete písmo, zkraťte "
                                   "text, nebo zaškrtněte „Přizpůsobit“.");
    } else if (document_.settings.fitText && points < document_.settings.textSize) {
        note = QStringLiteral("Písmo zmenšeno na %1").arg(points);
        tip = QStringLiteral("Aby se text vešel, je písmo místo velikosti %1 velikosti %2.")
                  .arg(document_.settings.textSize)
                  .arg(points);
        if (points < SpinEdit1->minimum())
            tip += QStringLiteral(" Přizpůsobení smí písmo zmenšit i pod %1, nejmenší velikost pole, ne však pod %2.")
                       .arg(SpinEdit1->minimum())
                       .arg(kSmallestFittedPoints);
        colour = palette().color(QPalette::WindowText);
    }
    // Characters the sign's font cannot draw come first: they are lost whatever the size.
    if (const QString missing = missingCharactersWarning(document_.text); !missing.isEmpty()) {
        QStringList each;
        for (const char32_t c : charactersTheSignCannotDraw(document_.text).toUcs4())
            each << QString::fromUcs4(&c, 1);
        note = (QStringLiteral("Písmo nemá: ") + each.join(QLatin1Char(' '))) +
               (note.isEmpty() ? QString() : QLatin1Char('\n') + note);
        tip = missing + (tip.isEmpty() ? QString() : QLatin1Char(' ') + tip);
        colour = QColor(0xC0, 0, 0);
    }
    QPalette pal = TextFitLabel->palette();
    pal.setColor(QPalette::WindowText, colour);
    TextFitLabel->setPalette(pal);
    TextFitLabel->setText(note);
    TextFitLabel->setToolTip(tip);
    TextFitLabel->setAccessibleName(note);
}

void TForm1::SpinEdit1Exit(QObject*)
{
    if (SpinEdit1->text().isEmpty())
        SpinEdit1->setValue(10);
}

void TForm1::ComboBox1Change(QObject* Sender)
{
    const int index = ComboBox1->itemIndex();
    if (index == kOtherBackgroundItem) {
        // No colour dialog while a picture operation or an export runs: the list goes back to
        // what it showed.
        if (pictureBusy_) {
            ComboBox1->setEditText(shownBackground_);
            return;
        }
        if (const std::optional<Color> chosen = dialogs_->chooseColor(this, SignBackColor))
            SignBackColor = *chosen;
    } else {
        SignBackColor = backgroundOfItem(index);
    }
    shownBackground_ = ComboBox1->currentText();
    Button1Click(Sender);
}

void TForm1::RadioGroup1Click(QObject*)
{
    const int frame = document_.settings.frame;
    if (frame >= FrameNone && frame <= FrameWarning)
        ComboBox1->setItemIndex(frameBackgroundItem(document_.settings.frame));
    ComboBox1Change(RadioGroup1);
}

void TForm1::createTextStyleCommands(QMenu* menu)
{
    TextStyleMenu = menu->addMenu(QStringLiteral("Styl te&xtu"));
    TextStyleMenu->setToolTipsVisible(true);
    const auto style = [&](const QString& caption, const QKeySequence& key, const QString& tip) {
        QAction* a = addWindowCommand(TextStyleMenu, caption, {key});
        a->setCheckable(true);
        a->setToolTip(tip);
        connect(a, &QAction::triggered, this, [this, a] { guarded([&] { TextStyleClick(a); }); });
        return a;
    };
    HeadingAction =
        style(QStringLiteral("&Nadpis (první řádek)"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_H),
              QStringLiteral("První řádek textu o polovinu větší, jako signální slovo POZOR nebo NEBEZPEČÍ"));
    SecondLanguageAction =
        style(QStringLiteral("&Druhý jazyk (za oddělovačem)"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_D),
              QStringLiteral("Řádky za řádkem, na kterém je jen „/“, menší a světlejší, např. „Zákaz kouření“, „/“, "
                             "„No smoking“; řádek s „/“ se nekreslí"));
}

void TForm1::TextStyleClick(QAction* Sender)
{
    TextStyles& styles = document_.settings.textStyles;
    if (Sender == HeadingAction)
        styles.heading = HeadingAction->isChecked();
    else if (Sender == SecondLanguageAction)
        styles.secondLanguage = SecondLanguageAction->isChecked();
    Button1Click(nullptr);
}
