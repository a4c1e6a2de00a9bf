// Picture operations, colour choices and capital letters in the real window.
#include "WindowFixture.h"

#include <QCheckBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTimer>
#include <random>

namespace {

// A picture whose pixels all differ, keyed white, as a chosen picture is held.
std::unique_ptr<Bitmap> noisyPicture(int w, int h)
{
    auto b = std::make_unique<Bitmap>(w, h);
    std::mt19937 rng(7);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            b->setPixel(x, y, Color{static_cast<std::uint32_t>(rng() & 0xFFFFFF)});
    b->setTransparent(true);
    return b;
}

class EditWindowTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        typeInto(form->memo, QStringLiteral("Pozor"));
        form->PictureBitmap = noisyPicture(3, 2);
    }
};

TEST_F(EditWindowTest, TurnsAreRecordedOnlyWithAnAngle)
{
    const Color topRight = form->PictureBitmap->pixel(2, 0);
    form->ScrollBar2->setValue(80);
    QTest::mouseClick(form->Button5, Qt::LeftButton); // "x" is selected: nothing turns
    EXPECT_EQ(form->PictureQuarterTurns, 0);
    EXPECT_EQ(form->PictureBitmap->width(), 3);

    clickButton(form->RadioButton3);
    QTest::mouseClick(form->Button5, Qt::LeftButton);
    EXPECT_EQ(form->PictureQuarterTurns, 1);
    EXPECT_EQ(form->PictureBitmap->width(), 2);
    EXPECT_EQ(form->PictureBitmap->height(), 3);
    EXPECT_EQ(form->PictureBitmap->pixel(0, 0), topRight);
    EXPECT_TRUE(form->PictureBitmap->transparent()) << "the new bitmap is keyed again";
    EXPECT_EQ(form->ScrollBar2->value(), 80) << "picture operations keep the size";

    for (QRadioButton* angle : {form->RadioButton4, form->RadioButton5, form->RadioButton5}) {
        clickButton(angle);
        QTest::mouseClick(form->Button5, Qt::LeftButton);
    }
    EXPECT_EQ(form->PictureQuarterTurns, 9);
    EXPECT_EQ(form->pictureRecord().quarterTurns % 4, 1);
    EXPECT_FALSE(form->ProgressBar1->isVisible());
    EXPECT_TRUE(form->Image1->isVisible());
    EXPECT_FALSE(form->Label13->isVisible());
}

TEST_F(EditWindowTest, MirrorFollowsTheAxisChoice)
{
    const Color left = form->PictureBitmap->pixel(0, 0);
    QTest::mouseClick(form->Button6, Qt::LeftButton);
    EXPECT_EQ(form->PictureMirroredX, 1);
    EXPECT_EQ(form->PictureBitmap->pixel(2, 0), left);

    // With an angle selected, the mirror goes along y.
    const Color bottom = form->PictureBitmap->pixel(0, 1);
    clickButton(form->RadioButton3);
    QTest::mouseClick(form->Button6, Qt::LeftButton);
    EXPECT_EQ(form->PictureMirroredY, 1);
    EXPECT_EQ(form->PictureMirroredX, 1);
    EXPECT_EQ(form->PictureBitmap->pixel(0, 0), bottom);
}

TEST_F(EditWindowTest, NegativeTwiceGivesEverythingBack)
{
    const QImage before = form->PictureBitmap->image().copy();
    form->PictureMaskColor = Color{0x102030};
    QTest::mouseClick(form->Button7, Qt::LeftButton);
    EXPECT_EQ(form->PictureNegated, 1);
    EXPECT_EQ(form->PictureTransparentColor, kBlack);
    EXPECT_EQ(form->PictureMaskColor, Color{0xEFDFCFu});
    EXPECT_EQ(form->Panel1->color(), kBlack);
    EXPECT_EQ(form->Panel3->color(), Color{0xEFDFCFu});
    EXPECT_EQ(form->PictureBitmap->transparentColor(), kBlack);
    QTest::mouseClick(form->Button7, Qt::LeftButton);
    EXPECT_EQ(form->PictureNegated, 0);
    EXPECT_EQ(form->PictureTransparentColor, kWhite);
    EXPECT_EQ(form->PictureMaskColor, Color{0x102030u});
    EXPECT_EQ(form->PictureBitmap->image(), before);
}

TEST_F(EditWindowTest, ClicksDuringTheNegativeChangeNothing)
{
    // Large enough to be shared out over the cores: the window runs between the rounds.
    form->PictureBitmap = noisyPicture(2400, 1600);
    clickButton(form->RadioButton3);
    bool clicked = false;
    bool sawBusy = false;
    bool progressShown = false;
    QTimer::singleShot(0, form.get(), [&] {
        clicked = true;
        sawBusy = form->isPictureBusy();
        progressShown = form->ProgressBar1->isVisible() && form->Label13->text() == QStringLiteral("Negativ");
        QTest::mouseClick(form->Button5, Qt::LeftButton);
        dialogs->colors.push_back(Color{0x00FF00});
        QTest::mouseClick(form->Panel1, Qt::LeftButton);
        // "Jiná..." of the background list asks for no colour either, and the list goes back.
        chooseItem(form->ComboBox1, 6);
    });
    QTest::mouseClick(form->Button7, Qt::LeftButton);
    ASSERT_TRUE(clicked) << "the negative let the window process its events";
    EXPECT_TRUE(sawBusy);
    EXPECT_TRUE(progressShown);
    EXPECT_EQ(form->PictureQuarterTurns, 0);
    EXPECT_EQ(form->PictureBitmap->width(), 2400) << "the turn was ignored";
    EXPECT_EQ(dialogs->colorRequests, 0) << "the colour choices were ignored";
    EXPECT_EQ(form->ComboBox1->currentText(), QStringLiteral("Zelená"));
    EXPECT_EQ(form->SignBackColor, Color{0x408040u});
    EXPECT_EQ(form->PictureNegated, 1);
    EXPECT_FALSE(form->isPictureBusy());
    EXPECT_FALSE(form->ProgressBar1->isVisible());
}

TEST_F(EditWindowTest, TransparentColourChoice)
{
    // Cancelled: the colour stays and the preview is drawn anyway.
    form->Panel2->setColor(Color{0x00FF00});
    form->Image1->surface().canvas().setBrushColor(Color{0x0000FF});
    form->Image1->surface().canvas().fillRect({0, 0, 246, 347});
    QTest::mouseClick(form->Panel1, Qt::LeftButton);
    EXPECT_EQ(form->PictureTransparentColor, kWhite);
    EXPECT_EQ(previewPixel(3, 300), Color{0x408040u}) << "redrawn after the cancel";
    // The mask colour may be chosen as transparent without a warning; the text colour survives.
    dialogs->colors.push_back(kBlack);
    QTest::mouseClick(form->Panel1, Qt::LeftButton);
    EXPECT_EQ(form->PictureTransparentColor, kBlack);
    EXPECT_EQ(form->PictureBitmap->transparentColor(), kBlack);
    EXPECT_EQ(form->Panel1->color(), kBlack);
    EXPECT_TRUE(dialogs->warnings.isEmpty());
    EXPECT_EQ(form->Panel2->color(), Color{0x00FF00u});
}

TEST_F(EditWindowTest, MaskPaintsEverythingButTheTransparentColour)
{
    form->PictureBitmap->setPixel(1, 1, kWhite);
    // The transparent colour as mask is refused with the warning, and nothing changes.
    const QImage before = form->PictureBitmap->image().copy();
    dialogs->colors.push_back(kWhite);
    QTest::mouseClick(form->Panel3, Qt::LeftButton);
    ASSERT_EQ(dialogs->warnings.size(), 1);
    EXPECT_EQ(dialogs->warnings.front(), QStringLiteral("Průhladná barva a maska se nesmí shodovat!"));
    EXPECT_EQ(form->PictureBitmap->image(), before);
    EXPECT_EQ(form->PictureMaskColor, kBlack);

    dialogs->colors.push_back(Color{0x0000FF});
    QTest::mouseClick(form->Panel3, Qt::LeftButton);
    EXPECT_EQ(form->PictureMaskColor, Color{0x0000FFu});
    EXPECT_EQ(form->Panel3->color(), Color{0x0000FFu});
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(form->PictureBitmap->pixel(x, y), (x == 1 && y == 1) ? kWhite : Color{0x0000FFu})
                << x << "," << y;
    EXPECT_FALSE(form->ProgressBar1->isVisible());
    EXPECT_TRUE(form->Image1->isVisible());
    EXPECT_FALSE(form->isPictureBusy());
}

TEST_F(EditWindowTest, TextColourChoiceRedrawsOnlyWhenChosen)
{
    form->Image1->surface().canvas().setBrushColor(Color{0x0000FF});
    form->Image1->surface().canvas().fillRect({0, 0, 246, 347});
    QTest::mouseClick(form->Panel2, Qt::LeftButton); // cancelled
    EXPECT_EQ(previewPixel(3, 300), Color{0x0000FFu}) << "no redraw after a cancel";
    dialogs->colors.push_back(Color{0x00FFFF});
    QTest::mouseClick(form->Panel2, Qt::LeftButton);
    EXPECT_EQ(form->Panel2->color(), Color{0x00FFFFu});
    EXPECT_EQ(previewPixel(3, 300), Color{0x408040u});
}

TEST_F(WindowTest, CapitalLettersConvertTheWholeText)
{
    const QString text = QStringLiteral("Příliš žluťoučký kůň\núpěl ďábelské ódy");
    typeInto(form->memo, text);
    clickButton(form->CheckBox2);
    EXPECT_EQ(form->memo->toPlainText(), QStringLiteral("PŘÍLIŠ ŽLUŤOUČKÝ KŮŇ\nÚPĚL ĎÁBELSKÉ ÓDY"));
    clickButton(form->CheckBox2);
    EXPECT_EQ(form->memo->toPlainText(), QStringLiteral("příliš žluťoučký kůň\núpěl ďábelské ódy"));
    // One undo step brings back the text before the conversion, the focus in the text box.
    QTest::keyClick(form->memo, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(form->memo->toPlainText(), QStringLiteral("PŘÍLIŠ ŽLUŤOUČKÝ KŮŇ\nÚPĚL ĎÁBELSKÉ ÓDY"));

    form->memo->clear();
    clickButton(form->CheckBox2);
    EXPECT_TRUE(form->memo->toPlainText().isEmpty());
}

} // namespace
