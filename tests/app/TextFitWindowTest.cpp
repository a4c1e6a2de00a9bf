// Text too large for the sign: the warning beside the text box, and "Přizpůsobit", which makes
// the preview and the export draw it smaller until every line fits.
#include "WindowFixture.h"

#include <QCheckBox>
#include <QImageReader>
#include <QLabel>
#include <QPushButton>

namespace {

constexpr Color kBack = 0x408040;

// Whether anything but the band's colour lies at the left or right edge of the band, or in the
// white strip above it: text that reaches the edges or runs out of the band.
struct Spill {
    bool sides = false;
    bool above = false;
};

Spill spillOf(const QImage& sign, int W, int H)
{
    Spill s;
    const int bandTop = W + 10;
    for (int y = bandTop + 1; y < H - 1; ++y)
        for (int x : {0, W - 1})
            if (fromQRgb(sign.pixel(x, y)) != kBack)
                s.sides = true;
    for (int y = W; y < bandTop; ++y)
        for (int x = 0; x < W; ++x)
            if (fromQRgb(sign.pixel(x, y)) != kWhite)
                s.above = true;
    return s;
}

// Whether the band shows text at all (anything but its colour inside it).
bool bandHasText(const QImage& sign, int W, int H)
{
    for (int y = W + 11; y < H - 1; ++y)
        for (int x = 1; x < W - 1; ++x)
            if (fromQRgb(sign.pixel(x, y)) != kBack)
                return true;
    return false;
}

class TextFitWindowTest : public WindowTest {
protected:
    QImage preview() { return form->Image1->surface().image().copy(); }
    QImage exported(const QString& name)
    {
        dialogs->saveNames.push_back(out.filePath(name));
        QTest::keyClick(form->Button2, Qt::Key_E, Qt::ControlModifier);
        EXPECT_TRUE(dialogs->errors.isEmpty()) << dialogs->errors.join(QLatin1Char('\n')).toStdString();
        // Read back by Qt's own BMP reader, not ours.
        return QImageReader(out.filePath(name + QStringLiteral(".bmp")), "bmp").read();
    }
    QString note() const { return form->TextFitLabel->accessibleName(); }
    QTemporaryDir out;
};

TEST_F(TextFitWindowTest, FittingIsOffAtFirstAndTheWindowSaysWhenTextDoesNotFit)
{
    EXPECT_FALSE(form->FitCheckBox->isChecked());
    EXPECT_EQ(form->FitCheckBox->text(), QStringLiteral("Přizpůsobit"));

    typeInto(form->memo, QStringLiteral("Pozor"));
    EXPECT_TRUE(note().isEmpty()) << "a short line fits";
    EXPECT_TRUE(form->TextFitLabel->text().isEmpty());

    const struct {
        const char* what;
        QString text;
        int size;
        bool sides;
        bool above;
    } cases[] = {
        {"a line wider than the sign", QStringLiteral("Používejte ochranu sluchu"), 15, true, false},
        {"four lines taller than the band", QStringLiteral("Jedna\nDvě\nTři\nČtyři"), 30, false, true},
    };
    for (const auto& c : cases) {
        form->memo->clear();
        form->SpinEdit1->setValue(c.size);
        typeInto(form->memo, c.text);
        EXPECT_EQ(note(), QStringLiteral("Text se nevejde – zmenšete písmo")) << c.what;
        EXPECT_FALSE(form->TextFitLabel->text().isEmpty()) << c.what;
        const Spill spill = spillOf(preview(), 246, 347);
        EXPECT_EQ(spill.sides, c.sides) << c.what;
        EXPECT_EQ(spill.above, c.above) << c.what;

        // Fitting draws it smaller, nothing at the edges or above the band, and says so.
        clickButton(form->FitCheckBox);
        ASSERT_TRUE(form->FitCheckBox->isChecked()) << c.what;
        EXPECT_TRUE(note().startsWith(QStringLiteral("Písmo zmenšeno na "))) << c.what << note().toStdString();
        const int fitted = note().section(QLatin1Char(' '), -1).toInt();
        EXPECT_GT(fitted, 0) << c.what;
        EXPECT_LT(fitted, c.size) << c.what;
        const QImage fittedPreview = preview();
        EXPECT_FALSE(spillOf(fittedPreview, 246, 347).sides) << c.what;
        EXPECT_FALSE(spillOf(fittedPreview, 246, 347).above) << c.what;
        EXPECT_TRUE(bandHasText(fittedPreview, 246, 347)) << c.what;
        EXPECT_EQ(form->SpinEdit1->value(), c.size) << "the chosen size stays: " << c.what;

        // Off again, the text is drawn at the chosen size as before.
        clickButton(form->FitCheckBox);
        EXPECT_EQ(note(), QStringLiteral("Text se nevejde – zmenšete písmo")) << c.what;
    }
}

TEST_F(TextFitWindowTest, TheExportFitsTheTextToo)
{
    typeInto(form->memo, QStringLiteral("Používejte ochranu sluchu"));
    const QImage cut = exported(QStringLiteral("orezany"));
    ASSERT_FALSE(cut.isNull());
    EXPECT_TRUE(spillOf(cut, 500, 705).sides) << "without fitting the line runs off both edges";

    clickButton(form->FitCheckBox);
    const QImage fitted = exported(QStringLiteral("prizpusobeny"));
    ASSERT_FALSE(fitted.isNull());
    EXPECT_FALSE(spillOf(fitted, 500, 705).sides);
    EXPECT_FALSE(spillOf(fitted, 500, 705).above);
    EXPECT_TRUE(bandHasText(fitted, 500, 705));
}

TEST_F(TextFitWindowTest, TextShorterThanTheSignIsNotEnlarged)
{
    typeInto(form->memo, QStringLiteral("Pozor"));
    const QImage plain = preview();
    clickButton(form->FitCheckBox);
    EXPECT_EQ(preview(), plain);
    EXPECT_TRUE(note().isEmpty());
}

} // namespace
