// "Barvy podle normy" in the window: the preview in the safety colours with a white pictogram and
// text where they take it, kept while the picture, the frame and the text change, until it is off.

#include "WindowFixture.h"
#include "document/Backgrounds.h"
#include "document/SignDocument.h"
#include "sign/SafetyColours.h"

#include <QCheckBox>
#include <QRadioButton>

namespace {

// A pictogram black all over but for a white rim (the transparent colour), so the sign's middle
// shows the pictogram whatever its size.
void saveBlackPictogram(const QString& path, int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::white);
    for (int y = 3; y < h - 3; ++y)
        for (int x = 3; x < w - 3; ++x)
            img.setPixel(x, y, qRgb(0, 0, 0));
    ASSERT_TRUE(img.save(path));
}

class StandardLookWindowTest : public WindowTest {
protected:
    void SetUp() override
    {
        saveBlackPictogram(pictures.filePath(QStringLiteral("a.png")), 120, 120);
        saveBlackPictogram(pictures.filePath(QStringLiteral("b.png")), 160, 100);
        openWindow();
    }

    Color middle() { return previewPixel(kPreviewWidth / 2, kPreviewWidth / 2); }
    Color band() { return previewPixel(3, kPreviewHeight - 3); }
    // Whether the text band holds a pixel of exactly this colour.
    bool bandHas(Color c)
    {
        for (int y = kPreviewWidth + kStripHeight + 1; y < kPreviewHeight - 1; ++y)
            for (int x = 1; x < kPreviewWidth - 1; ++x)
                if (previewPixel(x, y) == c)
                    return true;
        return false;
    }
};

TEST_F(StandardLookWindowTest, TheWhitePictogramAndTextHoldWhileThePictureFrameAndTextChange)
{
    ASSERT_FALSE(form->StandardCheckBox->isChecked());
    clickButton(form->RadioGroup1->button(FrameMandatory));
    choose(QStringLiteral("a.png"));
    typeInto(form->memo, QStringLiteral("Pozor"));
    // As composed: the list's blue, a black pictogram and the automatic text colour.
    EXPECT_EQ(band(), backgroundOfItem(4));
    EXPECT_EQ(middle(), kBlack);

    clickButton(form->StandardCheckBox);
    ASSERT_TRUE(form->StandardCheckBox->isChecked());
    EXPECT_EQ(band(), kSafetyBlue);
    EXPECT_EQ(middle(), kWhite);
    EXPECT_TRUE(bandHas(kWhite));
    EXPECT_TRUE(form->signDocument().settings.standardLook);

    // Another picture, another frame (which brings green), more text: still white.
    choose(QStringLiteral("b.png"));
    EXPECT_EQ(middle(), kWhite);
    clickButton(form->RadioGroup1->button(FrameNone));
    EXPECT_EQ(band(), kSafetyGreen);
    EXPECT_EQ(middle(), kWhite);
    typeInto(form->memo, QStringLiteral(" východ"));
    EXPECT_TRUE(bandHas(kWhite));
    EXPECT_FALSE(bandHas(kBlack));

    // The warning frame's yellow takes black.
    clickButton(form->RadioGroup1->button(FrameWarning));
    EXPECT_EQ(band(), kSafetyYellow);
    EXPECT_TRUE(bandHas(kBlack));
    EXPECT_FALSE(bandHas(kWhite));

    // Off: the colours as composed again.
    clickButton(form->RadioGroup1->button(FrameMandatory));
    clickButton(form->StandardCheckBox);
    EXPECT_EQ(band(), backgroundOfItem(4));
    EXPECT_EQ(middle(), kBlack);
    EXPECT_FALSE(form->signDocument().settings.standardLook);
}

TEST_F(StandardLookWindowTest, ASignOpensWithItsLookAndUndoTakesTheChoiceBack)
{
    SignDocument document = form->signDocument();
    document.settings.frame = FrameMandatory;
    document.settings.background = backgroundOfItem(4);
    document.settings.standardLook = true;
    form->applySignDocument(document);
    EXPECT_TRUE(form->StandardCheckBox->isChecked());
    EXPECT_EQ(band(), kSafetyBlue);

    clickButton(form->StandardCheckBox);
    EXPECT_FALSE(form->StandardCheckBox->isChecked());
    form->undoSignChange();
    EXPECT_TRUE(form->StandardCheckBox->isChecked());
    EXPECT_EQ(band(), kSafetyBlue);
}

TEST_F(StandardLookWindowTest, TheColourControlsShowTheColoursTheSignIsDrawnIn)
{
    typeInto(form->memo, QStringLiteral("Zákaz"));
    clickButton(form->RadioGroup1->button(FrameProhibition)); // red band, black text chosen
    const Color chosenText = form->Panel2->color();
    const auto listSwatch = [&] {
        const QImage icon =
            form->ComboBox1->itemIcon(form->ComboBox1->currentIndex()).pixmap(TForm1::kBackgroundSwatch).toImage();
        return fromQRgb(icon.pixel(icon.width() / 2, icon.height() / 2));
    };
    ASSERT_EQ(form->ComboBox1->currentText(), QStringLiteral("Červená"));
    EXPECT_EQ(listSwatch(), backgroundOfItem(1));
    EXPECT_EQ(form->Panel2->shownColor(), chosenText);
    EXPECT_TRUE(form->Panel2->isEnabled());

    clickButton(form->StandardCheckBox);
    // The text is drawn white on the standard's red: the panel shows white, out of use, and says why.
    ASSERT_TRUE(bandHas(kWhite));
    EXPECT_EQ(band(), kSafetyRed);
    EXPECT_EQ(form->Panel2->shownColor(), kWhite);
    EXPECT_EQ(fromQRgb(form->Panel2->grab().toImage().pixel(form->Panel2->width() / 2, form->Panel2->height() / 2)),
              kWhite);
    EXPECT_FALSE(form->Panel2->isEnabled());
    EXPECT_TRUE(form->Panel2->toolTip().contains(QStringLiteral("Barvy podle normy")))
        << form->Panel2->toolTip().toStdString();
    EXPECT_EQ(listSwatch(), kSafetyRed);
    EXPECT_TRUE(form->ComboBox1->toolTip().contains(QStringLiteral("RAL 3001")));
    // The document keeps the user's own choice, which comes back with the look turned off.
    EXPECT_EQ(form->document().settings.textColor, chosenText);
    EXPECT_EQ(form->document().settings.background, backgroundOfItem(1));
    clickButton(form->StandardCheckBox);
    EXPECT_EQ(form->Panel2->shownColor(), chosenText);
    EXPECT_TRUE(form->Panel2->isEnabled());
    EXPECT_EQ(listSwatch(), backgroundOfItem(1));
    EXPECT_TRUE(bandHas(chosenText));
}

} // namespace
