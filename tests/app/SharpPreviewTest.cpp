// The preview on a screen with more pixels per point: drawn at that size, in the preview's layout.
#include "WindowFixture.h"
#include "support/ImageCompare.h"

#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QListWidgetItem>
#include <QPushButton>
#include <QWindow>

namespace {

TEST_F(WindowTest, ThePreviewIsDrawnAtTheScreensPixelRatio)
{
    typeInto(form->memo, QStringLiteral("Pozor"));
    EXPECT_EQ(form->Image1->sharpSurface(), nullptr) << "one pixel per point: the preview itself";

    const struct {
        double ratio;
        int width;
        int height;
    } cases[] = {{1.25, 308, 434}, {1.5, 369, 521}, {2.0, 492, 694}};
    for (const auto& c : cases) {
        form->Image1->setPixelRatio(c.ratio);
        typeText(form->memo, QStringLiteral("!"));
        const Bitmap* sharp = form->Image1->sharpSurface();
        ASSERT_NE(sharp, nullptr) << c.ratio;
        EXPECT_EQ(sharp->width(), c.width) << c.ratio;
        EXPECT_EQ(sharp->height(), c.height) << c.ratio;
        // The preview's layout at scale: the white strip under the square (y 246 to 256), the
        // band below it, and text in the band.
        const auto at = [&](int x, int y) { return sharp->pixel(int(x * c.ratio), int(y * c.ratio)); };
        EXPECT_EQ(at(100, 251), kWhite) << c.ratio;
        EXPECT_EQ(at(3, 340), Color{0x408040u}) << c.ratio;
        EXPECT_EQ(at(3, 262), Color{0x408040u}) << c.ratio;
        bool text = false;
        for (int y = int(262 * c.ratio); y < sharp->height() - 2 && !text; ++y)
            for (int x = 2; x < sharp->width() - 2 && !text; ++x)
                text = sharp->pixel(x, y) != Color{0x408040u};
        EXPECT_TRUE(text) << c.ratio;
    }
    // The preview everything else reads stays at its own size.
    EXPECT_EQ(form->Image1->surface().width(), 246);
    form->Image1->setPixelRatio(1.0);
    typeText(form->memo, QStringLiteral("?"));
    EXPECT_EQ(form->Image1->sharpSurface(), nullptr);
}

TEST_F(WindowTest, WhileTheSizeFieldIsEmptyTheSharpPreviewKeepsTheTextsSizeAsThePreviewDoes)
{
    // Two lines at 25 points, fitted down for the long one or not: emptying the field keeps the
    // size of the render before, in the sharp preview too.
    for (const bool fit : {false, true}) {
        if (form->FitCheckBox->isChecked() != fit)
            clickButton(form->FitCheckBox);
        form->memo->clear();
        form->SpinEdit1->setValue(25);
        typeInto(form->memo, QStringLiteral("Pozor\nvysoké napětí nad hlavou"));
        form->Image1->setPixelRatio(2.0);
        typeText(form->memo, QStringLiteral("!"));
        ASSERT_NE(form->Image1->sharpSurface(), nullptr);
        const QImage before = form->Image1->sharpSurface()->image().copy();
        const QImage previewBefore = form->Image1->surface().image().copy();

        form->SpinEdit1->setFocus();
        form->SpinEdit1->selectAll();
        QTest::keyClick(form->SpinEdit1, Qt::Key_Backspace);
        ASSERT_TRUE(form->SpinEdit1->text().isEmpty());
        ASSERT_NE(form->Image1->sharpSurface(), nullptr);
        EXPECT_TRUE(imagesEqual(form->Image1->surface().image(), previewBefore,
                                QStringLiteral("empty-size-preview-fit-%1").arg(fit)));
        EXPECT_TRUE(imagesEqual(form->Image1->sharpSurface()->image(), before,
                                QStringLiteral("empty-size-sharp-fit-%1").arg(fit)))
            << "fit " << fit;
        form->Image1->setPixelRatio(1.0);
        form->memo->setFocus();
    }
}

TEST_F(WindowTest, OnAnotherScreenThePreviewIsDrawnAgainAtItsPixelRatio)
{
    typeInto(form->memo, QStringLiteral("Pozor"));
    ASSERT_EQ(form->Image1->sharpSurface(), nullptr);
    // The window taken to a screen with two pixels per point.
    form->Image1->setPixelRatio(2.0);
    emit form->windowHandle()->screenChanged(form->windowHandle()->screen());
    ASSERT_NE(form->Image1->sharpSurface(), nullptr);
    EXPECT_EQ(form->Image1->sharpSurface()->width(), 492);
    EXPECT_TRUE(dialogs->errors.isEmpty());
}

// The pictogram of the sharp preview: rebuilt at the preview's pixels from the picture as loaded,
// as the export rebuilds it at its size, not enlarged from the preview's own smaller picture.
class SharpPictogramTest : public WindowTest {
protected:
    void SetUp() override
    {
        // Straight and round edges, the round ones smoothed, on white (the transparent colour).
        QImage img(1000, 700, QImage::Format_RGB32);
        img.fill(Qt::white);
        QPainter p(&img);
        p.fillRect(QRect(150, 150, 300, 400), Qt::black);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(200, 30, 30));
        p.drawEllipse(QRectF(560.5, 200.5, 330, 330));
        p.end();
        ASSERT_TRUE(img.save(pictures.filePath(QStringLiteral("tvary.png"))));
        QFile svg(pictures.filePath(QStringLiteral("tvary.svg")));
        ASSERT_TRUE(svg.open(QIODevice::WriteOnly));
        svg.write(R"(<svg xmlns="http://www.w3.org/2000/svg" width="1000" height="700">
<rect x="150" y="150" width="300" height="400"/><circle cx="725.5" cy="365.5" r="165" fill="#c81e1e"/></svg>)");
        svg.close();
        openWindow();
        typeInto(form->memo, QStringLiteral("Pozor"));
        chooseItem(form->ComboBox2, 3); // PNG
    }

    // Draws the preview again without changing the sign: a character typed and taken back.
    void redraw()
    {
        typeInto(form->memo, QStringLiteral("!"));
        QTest::keyClick(form->memo, Qt::Key_Backspace);
    }

    // Exports the sign `width` pixels wide as PNG and reads the file back.
    QImage exportAt(int width)
    {
        form->SpinEdit2->setValue(width);
        const QString path = out.filePath(QStringLiteral("tabelka-%1.png").arg(++exports));
        dialogs->saveNames.push_back(path);
        QTest::mouseClick(form->Button2, Qt::LeftButton);
        EXPECT_TRUE(QFileInfo(path).isFile()) << path.toStdString();
        return QImage(path).convertToFormat(QImage::Format_RGB32);
    }

    QTemporaryDir out;
    int exports = 0;
};

TEST_F(SharpPictogramTest, IsAsSharpAsAnExportOfThePreviewsPixels)
{
    for (const char* name : {"tvary.png", "tvary.svg"}) {
        for (const double ratio : {1.25, 1.5, 2.0}) {
            const std::string what = std::string(name) + " at " + std::to_string(ratio);
            choose(QString::fromLatin1(name));
            form->Image1->setPixelRatio(ratio);
            redraw();
            ASSERT_NE(form->Image1->sharpSurface(), nullptr) << what;
            const QImage sharp = form->Image1->sharpSurface()->image().copy();
            // Without a frame the export's square is the preview's, scaled: the pictogram in it
            // is the same, pixel for pixel.
            const int side = sharp.width();
            const QImage exported = exportAt(side);
            ASSERT_EQ(exported.width(), side) << what;
            EXPECT_TRUE(imagesEqual(sharp.copy(0, 0, side, side), exported.copy(0, 0, side, side),
                                    QStringLiteral("sharp-pictogram-%1-%2").arg(name).arg(side)))
                << what;
        }
    }
}

TEST_F(SharpPictogramTest, LeavesThePreviewItselfAndTheExportedPictureAsTheyWere)
{
    choose(QStringLiteral("tvary.png"));
    const QImage normal = form->Image1->surface().image().copy();
    form->Image1->setPixelRatio(2.0);
    redraw();
    ASSERT_NE(form->Image1->sharpSurface(), nullptr);
    EXPECT_TRUE(imagesEqual(form->Image1->surface().image(), normal, QStringLiteral("preview-at-ratio-2")))
        << "the preview everything else reads is drawn as at a ratio of 1";
    const QImage sharp = form->Image1->sharpSurface()->image().copy();

    // After an export the window keeps the picture at export scale, and the sharp preview its own.
    ASSERT_FALSE(exportAt(600).isNull());
    EXPECT_EQ(form->PictureBitmap->width(), 600);
    EXPECT_EQ(form->PictureBitmap->height(), 420);
    redraw();
    EXPECT_TRUE(imagesEqual(form->Image1->sharpSurface()->image(), sharp, QStringLiteral("sharp-after-export")));
    EXPECT_TRUE(dialogs->errors.isEmpty()) << dialogs->errors.join(QLatin1Char('\n')).toStdString();
}

TEST_F(SharpPictogramTest, AnSvgWhoseFileHasGoneIsDrawnFromThePictureAsLoaded)
{
    form->Image1->setPixelRatio(2.0);
    choose(QStringLiteral("tvary.svg"));
    ASSERT_TRUE(QFile::remove(pictures.filePath(QStringLiteral("tvary.svg"))));
    // The negative asks for the pictogram again: the preview goes on without an error.
    QTest::mouseClick(form->Button7, Qt::LeftButton);
    EXPECT_TRUE(dialogs->errors.isEmpty()) << dialogs->errors.join(QLatin1Char('\n')).toStdString();
    ASSERT_NE(form->Image1->sharpSurface(), nullptr);
    // The black block, negated, is white in the middle of where it is.
    const Bitmap& sharp = *form->Image1->sharpSurface();
    EXPECT_EQ(sharp.pixel(150, 250), kWhite);
}

} // namespace
