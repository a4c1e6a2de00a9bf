// Frame and background choice, the picture list and loading, in the real window.
#include "WindowFixture.h"

#include "pixels/Canvas.h"
#include "sign/SignLayout.h"
#include "support/TestPictures.h"

#include <QPushButton>
#include <QRadioButton>

#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>

namespace {

class PictureWindowTest : public WindowTest {
protected:
    void SetUp() override
    {
        const QString d = pictures.path() + QLatin1Char('/');
        savePicture(d + "wide.png", 200, 100);
        savePicture(d + "Tall.bmp", 100, 200);
        savePicture(d + "sign.PNG", 300, 300);
        savePicture(d + "photo.jpg", 120, 60);
        savePicture(d + "Square.jpeg", 50, 50);
        savePicture(d + "FOTO.JPG", 50, 50);
        savePicture(d + "thin.png", 1, 500);
        savePicture(d + ".hidden.png", 10, 10);
        QFile bad(d + "damaged.png");
        ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
        bad.write("\x89PNG\r\n\x1a\nthis is not a picture");
        bad.close();
        QFile text(d + "notes.txt");
        ASSERT_TRUE(text.open(QIODevice::WriteOnly));
        QDir(pictures.path()).mkdir(QStringLiteral("folder.png"));
        openWindow();
    }
};

TEST_F(WindowTest, BackgroundListSetsColourAndTextColour)
{
    chooseItem(form->ComboBox1, 4); // "Modrá"
    EXPECT_EQ(form->SignBackColor, Color{0xFF0000u});
    EXPECT_EQ(form->Panel2->color(), kBlack);
    EXPECT_EQ(previewPixel(3, 300), Color{0xFF0000u});

    // "Jiná...": the dialog starts from the current colour; an average of 72 gives white text.
    dialogs->colors.push_back(makeColor(72, 72, 74));
    chooseItem(form->ComboBox1, 6);
    EXPECT_EQ(dialogs->lastInitialColor, Color{0xFF0000u});
    EXPECT_EQ(form->SignBackColor, makeColor(72, 72, 74));
    EXPECT_EQ(form->Panel2->color(), kWhite);
    dialogs->colors.push_back(makeColor(72, 72, 75));
    chooseItem(form->ComboBox1, 6);
    EXPECT_EQ(form->Panel2->color(), kBlack);

    // Cancelled, the background stays, but the sign is drawn again with a text colour to match.
    form->Panel2->setColor(Color{0x00FF00});
    chooseItem(form->ComboBox1, 6);
    EXPECT_EQ(form->SignBackColor, makeColor(72, 72, 75));
    EXPECT_EQ(form->Panel2->color(), kBlack);

    // A typed name that is no item gives white, outlined in black.
    form->ComboBox1->lineEdit()->selectAll();
    typeInto(form->ComboBox1->lineEdit(), QStringLiteral("Fialová"));
    EXPECT_EQ(form->SignBackColor, kWhite);
    EXPECT_EQ(previewPixel(0, 300), kBlack);
    EXPECT_EQ(previewPixel(3, 300), kWhite);
}

TEST_F(WindowTest, FrameChoiceBringsItsBackground)
{
    struct Case {
        int frame;
        int item;
        const char* itemText;
        Color colour;
    } cases[] = {{1, 1, "Červená", Color{0x0000F2}},
                 {2, 4, "Modrá", Color{0xFF0000}},
                 {3, 3, "Žlutá", Color{0x00FFFF}},
                 {0, 5, "Zelená", Color{0x408040}}};
    for (const Case& c : cases) {
        form->ScrollBar2->setValue(60);
        form->Panel2->setColor(Color{0x123456});
        clickButton(form->RadioGroup1->button(c.frame));
        EXPECT_EQ(form->ComboBox1->currentIndex(), c.item) << c.frame;
        EXPECT_EQ(form->ComboBox1->currentText(), QString::fromUtf8(c.itemText));
        EXPECT_EQ(form->SignBackColor, c.colour);
        EXPECT_EQ(form->Panel2->color(), kBlack);
        EXPECT_EQ(form->ScrollBar2->value(), 100);
    }
}

TEST_F(WindowTest, SelectingABackgroundFromCodeRaisesNoChange)
{
    form->ComboBox1->setItemIndex(4);
    EXPECT_EQ(form->SignBackColor, Color{0x408040u});
    EXPECT_FALSE(form->Image1->hasSurface());
}

TEST_F(PictureWindowTest, ListsThePicturesOfTheFolder)
{
    QStringList names;
    for (int i = 0; i < form->FileListBox1->count(); ++i)
        names << form->FileListBox1->item(i)->text();
    // Sorted by name in any letter case; no hidden files, folders or other extensions, and none
    // whose extension is in capitals, which would only be refused when chosen.
    EXPECT_EQ(names, (QStringList{"damaged.png", "photo.jpg", "Square.jpeg", "Tall.bmp", "thin.png", "wide.png"}));
    EXPECT_TRUE(form->FileListBox1->fileName().isEmpty());
}

TEST_F(PictureWindowTest, ChoosingAPictureFitsItAndResetsThePictureState)
{
    typeInto(form->memo, QStringLiteral("Pozor"));
    form->PictureNegated = 1;
    form->PictureMirroredX = 1;
    form->PictureQuarterTurns = 7;
    form->PictureTransparentColor = Color{0x123456};
    form->PictureMaskColor = Color{0x00FF00};
    form->Panel3->setColor(Color{0x00FF00});
    form->ScrollBar2->setValue(130);

    choose(QStringLiteral("wide.png"));
    EXPECT_EQ(form->PictureBitmap->width(), 246);
    EXPECT_EQ(form->PictureBitmap->height(), 123);
    EXPECT_TRUE(form->PictureBitmap->transparent());
    EXPECT_EQ(form->PictureBitmap->transparentColor(), kWhite);
    EXPECT_EQ(form->PictureTransparentColor, kWhite);
    EXPECT_EQ(form->PictureNegated, 0);
    EXPECT_EQ(form->PictureMirroredX, 0);
    EXPECT_EQ(form->PictureQuarterTurns, 0);
    EXPECT_EQ(form->PictureMaskColor, Color{0x00FF00u}) << "the mask colour is kept";
    EXPECT_EQ(form->Panel1->color(), kWhite);
    EXPECT_EQ(form->Panel3->color(), kBlack);
    EXPECT_EQ(form->ScrollBar2->value(), 100);
    EXPECT_EQ(form->Label5->text(), QStringLiteral("100 %"));
    // FrameNone puts a 246 x 123 picture at (11, 67, 235, 179): its white stays undrawn, so the
    // green square shows through; its black middle is drawn.
    EXPECT_EQ(previewPixel(15, 70), Color{0x408040u});
    EXPECT_EQ(previewPixel(123, 123), kBlack);

    // Keyboard: the next entry loads at once.
    form->FileListBox1->setFocus();
    choose(QStringLiteral("Tall.bmp"));
    QTest::keyClick(form->FileListBox1, Qt::Key_Down);
    EXPECT_EQ(form->FileListBox1->currentItem()->text(), QStringLiteral("thin.png"));
    EXPECT_EQ(form->PictureBitmap->width(), 0) << "1 x 500 fits as 0 x 246";
    EXPECT_EQ(form->PictureBitmap->height(), 246);
    EXPECT_TRUE(dialogs->errors.isEmpty());
    EXPECT_EQ(previewPixel(123, 123), Color{0x408040u}) << "a picture without width is drawn as nothing";
    QTest::keyClick(form->FileListBox1, Qt::Key_Up);
    EXPECT_EQ(form->PictureBitmap->width(), 123);
}

TEST_F(PictureWindowTest, UnreadableFilesLeaveEverythingAsItWas)
{
    choose(QStringLiteral("wide.png"));
    form->PictureQuarterTurns = 3;
    form->PictureTransparentColor = Color{0x0000FF};
    form->Panel1->setColor(Color{0x0000FF});
    const QImage pictureBefore = form->PictureBitmap->image().copy();
    const QImage previewBefore = form->Image1->surface().image().copy();

    for (const char* name : {"damaged.png"}) {
        dialogs->errors.clear();
        choose(QString::fromLatin1(name));
        ASSERT_EQ(dialogs->errors.size(), 1) << name;
        EXPECT_TRUE(dialogs->errors.front().contains(QString::fromLatin1(name)))
            << dialogs->errors.front().toStdString();
        EXPECT_EQ(form->PictureBitmap->image(), pictureBefore);
        EXPECT_EQ(form->PictureQuarterTurns, 3);
        EXPECT_EQ(form->PictureTransparentColor, Color{0x0000FFu});
        EXPECT_EQ(form->Panel1->color(), Color{0x0000FFu});
        EXPECT_EQ(form->Image1->surface().image(), previewBefore) << "not redrawn";
        EXPECT_TRUE(form->PictureFile.endsWith(QStringLiteral("wide.png")));
        // The list shows the picture in use chosen, not the file that failed.
        ASSERT_NE(form->FileListBox1->currentItem(), nullptr);
        EXPECT_EQ(form->FileListBox1->currentItem()->text(), QStringLiteral("wide.png"));
        EXPECT_EQ(form->FileListBox1->selectedItems().size(), 1);
    }
}

TEST_F(PictureWindowTest, EveryListedPictureLoadsAndJpegsShowUpright)
{
    for (int i = 0; i < form->FileListBox1->count(); ++i) {
        const QString name = form->FileListBox1->item(i)->text();
        dialogs->errors.clear();
        choose(name);
        EXPECT_EQ(dialogs->errors.isEmpty(), name != QStringLiteral("damaged.png")) << name.toStdString();
    }
    choose(QStringLiteral("photo.jpg"));
    EXPECT_EQ(form->PictureBitmap->width(), 246);
    EXPECT_EQ(form->PictureBitmap->height(), 123);
    // FrameNone puts the 246 x 123 picture at (11, 67): its black middle is drawn, its white
    // left out (a JPEG's white comes back within a level or two of 255, and only exact white is
    // transparent, so the corner is compared loosely).
    EXPECT_EQ(previewPixel(123, 123).value() & 0xF0F0F0, 0u);
}

TEST_F(PictureWindowTest, SmoothEdgesShowNoRimOnAnyBackgroundAfterNegativeAndMask)
{
    // Every pixel of the pictogram's rectangle lies between the background and the ink, channel
    // by channel (a level or two of rounding aside): the white around the shapes leaves no light
    // rim, the black around them after the negative no dark one, and the mask's two colours
    // blend only with the background.
    ASSERT_TRUE(smoothPictogram().save(pictures.filePath(QStringLiteral("smooth.png")), "PNG"));
    openWindow();
    choose(QStringLiteral("smooth.png"));
    const Rect r = *frameGeometry(FrameNone, 246, 246, 246, 100).picture;
    const auto expectBetween = [&](Color ink, const char* step) {
        for (const int item : {1, 3, 4, 5}) { // Červená, Žlutá, Modrá, Zelená
            chooseItem(form->ComboBox1, item);
            const Color bg = form->SignBackColor;
            int edge = 0;
            for (int y = r.top; y < r.bottom; ++y)
                for (int x = r.left; x < r.right; ++x) {
                    const Color p = previewPixel(x, y);
                    for (int (*channel)(Color) : {colorRed, colorGreen, colorBlue})
                        ASSERT_TRUE(channel(p) >= std::min(channel(bg), channel(ink)) - 2 &&
                                    channel(p) <= std::max(channel(bg), channel(ink)) + 2)
                            << step << ", background " << item << ": pixel " << x << "," << y << " is " << std::hex
                            << p.value();
                    edge += p != bg && p != ink;
                }
            EXPECT_GT(edge, 200) << step << ": the edges stay smooth";
            EXPECT_EQ(previewPixel(r.left + r.width() * 110 / 300, r.top + r.height() * 120 / 300), ink) << step;
        }
    };
    expectBetween(kBlack, "as loaded");
    QTest::mouseClick(form->Button7, Qt::LeftButton); // Negativ: white on black, black transparent
    ASSERT_EQ(form->PictureTransparentColor, kBlack);
    expectBetween(kWhite, "negative");
    const Color mask = makeColor(0, 90, 200);
    dialogs->colors.push_back(mask);
    QTest::mouseClick(form->Panel3, Qt::LeftButton);
    ASSERT_EQ(form->PictureMaskColor, mask);
    expectBetween(mask, "mask");
    EXPECT_TRUE(dialogs->errors.isEmpty());
}

QImage scaledCopyFails(QImage&, QSize, std::optional<QRgb>) { return QImage(); }

TEST_F(PictureWindowTest, APictogramThatCannotBeScaledIsReported)
{
    // A scaled copy that cannot be made is a lack of memory, told as such, not a preview
    // without its pictogram and no word why.
    form->Image1->surface().canvas().setPictureScaler(&scaledCopyFails);
    choose(QStringLiteral("wide.png"));
    ASSERT_EQ(dialogs->errors.size(), 1);
    EXPECT_EQ(dialogs->errors.front(), QStringLiteral("Na tuto operaci nestačí paměť."));
}

} // namespace
