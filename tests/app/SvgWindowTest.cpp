// SVG pictograms in the real window: listed and chosen like the bitmaps, drawn at the preview's
// size, their empty background left out as white is, turned and negated, and exported at print
// size from their outlines, sharp and the same picture as the preview shows.

#include "WindowFixture.h"

#include "export/ExportSize.h"
#include "pictures/PictureLoader.h"
#include "sign/SignLayout.h"

#include <QFile>
#include <QImageReader>
#include <QListWidgetItem>
#include <QPushButton>
#include <QRadioButton>

#include <cmath>
#include <vector>

namespace {

const QString kShipped = QStringLiteral(TABELKY_SOURCE_DIR "/tabelky/");

// A black disc on nothing, twice as wide as high.
const char* const kDisc = R"(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="100">
<circle cx="100" cy="50" r="40" fill="black"/></svg>)";

class SvgWindowTest : public WindowTest {
protected:
    void SetUp() override
    {
        write("disk.svg", kDisc);
        ASSERT_TRUE(QFile::copy(kShipped + QStringLiteral("vystraha-obecna.svg"),
                                pictures.filePath(QStringLiteral("vystraha-obecna.svg"))));
        openWindow();
    }

    void write(const char* name, const char* text)
    {
        QFile f(pictures.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }

    void press(QRadioButton* choice, QPushButton* button)
    {
        clickButton(choice);
        QTest::mouseClick(button, Qt::LeftButton);
    }
};

// Where a colour lies between the background (0) and the ink (1), along the line between them.
double inkShare(QRgb c, QRgb background, QRgb ink)
{
    const double d[3] = {double(qRed(ink) - qRed(background)), double(qGreen(ink) - qGreen(background)),
                         double(qBlue(ink) - qBlue(background))};
    const double v[3] = {double(qRed(c) - qRed(background)), double(qGreen(c) - qGreen(background)),
                         double(qBlue(c) - qBlue(background))};
    const double t = (v[0] * d[0] + v[1] * d[1] + v[2] * d[2]) / (d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    return std::clamp(t, 0.0, 1.0);
}

// The widest 10-90 % rise of the edges along a line of shares: for each crossing of one half,
// from where the share last was at most 0.1 to where it first is at least 0.9, interpolated.
double widestEdge(std::vector<double> t, int* edges)
{
    double widest = 0;
    for (int pass = 0; pass < 2; ++pass) { // rising edges, then falling ones as rising backwards
        const int n = static_cast<int>(t.size());
        for (int i = 0; i + 1 < n; ++i) {
            if (!(t[i] < 0.5 && t[i + 1] >= 0.5))
                continue;
            int j = i;
            while (j > 0 && t[j] > 0.1)
                --j;
            int k = i + 1;
            while (k < n - 1 && t[k] < 0.9)
                ++k;
            const double x10 = t[j + 1] > t[j] ? j + (0.1 - t[j]) / (t[j + 1] - t[j]) : j;
            const double x90 = t[k] > t[k - 1] ? k - 1 + (0.9 - t[k - 1]) / (t[k] - t[k - 1]) : k;
            widest = std::max(widest, x90 - x10);
            ++*edges;
        }
        std::reverse(t.begin(), t.end());
    }
    return widest;
}

} // namespace

TEST_F(SvgWindowTest, IsListedAndDrawnAtThePreviewsSize)
{
    QStringList names;
    for (int i = 0; i < form->FileListBox1->count(); ++i)
        names << form->FileListBox1->item(i)->text();
    EXPECT_EQ(names, (QStringList{"disk.svg", "vystraha-obecna.svg"}));

    choose(QStringLiteral("disk.svg"));
    ASSERT_TRUE(dialogs->errors.isEmpty()) << dialogs->errors.join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(form->PictureBitmap->width(), 246);
    ASSERT_EQ(form->PictureBitmap->height(), 123);
    // Drawn from its outlines at that size, not scaled from a picture of another.
    EXPECT_EQ(form->PictureBitmap->image(),
              decodePicture(QByteArray(kDisc), QStringLiteral("svg"), QStringLiteral("disk.svg"), 246));
    EXPECT_EQ(form->PictureTransparentColor, kWhite);
    // FrameNone puts it at (11, 67)-(235, 179): the disc black, the empty background left out.
    EXPECT_EQ(previewPixel(123, 123), kBlack);
    EXPECT_EQ(previewPixel(40, 123), Color{0x408040u});

    // Another transparent colour: the disc is left out, the empty background is drawn white,
    // as a PNG's see-through pixels are.
    dialogs->colors.push_back(kBlack);
    QTest::mouseClick(form->Panel1, Qt::LeftButton);
    EXPECT_EQ(previewPixel(123, 123), Color{0x408040u});
    EXPECT_EQ(previewPixel(40, 123), kWhite);
}

TEST_F(SvgWindowTest, ABadSvgIsRefusedAndTheWindowKeepsItsState)
{
    write("zly.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink"
width="10" height="10"><image width="10" height="10" xlink:href="disk.svg"/></svg>)");
    write("rozbity.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\"><rect");
    openWindow(); // the list is read when the window opens

    choose(QStringLiteral("disk.svg"));
    QTest::mouseClick(form->Button7, Qt::LeftButton); // negative
    const QImage pictureBefore = form->PictureBitmap->image().copy();
    const QImage previewBefore = form->Image1->surface().image().copy();
    for (const char* name : {"zly.svg", "rozbity.svg"}) {
        dialogs->errors.clear();
        choose(QString::fromLatin1(name));
        ASSERT_EQ(dialogs->errors.size(), 1) << name;
        EXPECT_TRUE(dialogs->errors.front().contains(QStringLiteral("„%1“").arg(QString::fromLatin1(name))))
            << dialogs->errors.front().toStdString();
        EXPECT_EQ(form->PictureBitmap->image(), pictureBefore);
        EXPECT_EQ(form->PictureNegated, 1);
        EXPECT_EQ(form->PictureTransparentColor, kBlack);
        EXPECT_EQ(form->Image1->surface().image(), previewBefore) << "not redrawn";
        EXPECT_TRUE(form->PictureFile.endsWith(QStringLiteral("disk.svg")));
    }
    EXPECT_TRUE(dialogs->errors.front().contains(QStringLiteral("soubor SVG je poškozený")));
}

// A new user's road: a shipped SVG on the warning frame, turned and negated, exported at the
// largest size. Its edges are as sharp as drawing at that size makes them, and it is the
// picture the preview shows.
TEST_F(SvgWindowTest, TurnedAndNegatedItExportsSharpAtPrintSize)
{
    clickButton(form->RadioGroup1->button(FrameWarning));
    choose(QStringLiteral("vystraha-obecna.svg"));
    press(form->RadioButton3, form->Button5); // a quarter turn
    QTest::mouseClick(form->Button7, Qt::LeftButton);
    ASSERT_TRUE(dialogs->errors.isEmpty()) << dialogs->errors.join(QLatin1Char('\n')).toStdString();
    const QImage preview = form->Image1->surface().image().copy();
    const int pw = form->PictureBitmap->width(), ph = form->PictureBitmap->height();
    ASSERT_GT(pw, ph) << "turned";

    // The linked fields settle at 4998 x 7050, the largest the window makes.
    form->SpinEdit2->setValue(kExportMaxWidth);
    const int E = form->SpinEdit2->value();
    ASSERT_EQ(form->SpinEdit3->value(), kExportMaxHeight);
    chooseItem(form->ComboBox2, 0); // BMP
    dialogs->saveNames.push_back(pictures.filePath(QStringLiteral("tabulka")));
    QTest::mouseClick(form->Button2, Qt::LeftButton);
    ASSERT_TRUE(dialogs->errors.isEmpty()) << dialogs->errors.join(QLatin1Char('\n')).toStdString();
    // 141 MB of pixels: over the allocation limit Qt's readers keep by default.
    const int limit = QImageReader::allocationLimit();
    QImageReader::setAllocationLimit(512);
    const QImage sign(pictures.filePath(QStringLiteral("tabulka.bmp")));
    QImageReader::setAllocationLimit(limit);
    ASSERT_EQ(sign.size(), QSize(E, kExportMaxHeight));

    // The negative: white ink on the frame's yellow, black left out.
    const QRgb yellow = toQRgb(form->SignBackColor);
    const QRgb ink = qRgb(255, 255, 255);
    const Rect small = *frameGeometry(FrameWarning, kPreviewWidth, pw, ph, 100).picture;
    const PixelSize exported = fitLongerSide(pw, ph, E);
    const Rect large = *frameGeometry(FrameWarning, E, exported.width, exported.height, 100).picture;

    // Where the preview is clearly ink or clearly yellow (all nine pixels around alike), the
    // export is the same at the same place in the picture.
    const auto classOf = [&](QRgb c) {
        return inkShare(c, yellow, ink) > 0.9 ? 1 : inkShare(c, yellow, ink) < 0.1 ? 0 : -1;
    };
    int compared = 0, inkSeen = 0;
    for (int y = small.top + 1; y < small.bottom - 1; ++y)
        for (int x = small.left + 1; x < small.right - 1; ++x) {
            const int c = classOf(preview.pixel(x, y));
            bool uniform = c >= 0;
            for (int dy = -1; dy <= 1 && uniform; ++dy)
                for (int dx = -1; dx <= 1 && uniform; ++dx)
                    uniform = classOf(preview.pixel(x + dx, y + dy)) == c;
            if (!uniform)
                continue;
            const int ex = large.left + static_cast<int>((x + 0.5 - small.left) * large.width() / small.width());
            const int ey = large.top + static_cast<int>((y + 0.5 - small.top) * large.height() / small.height());
            ASSERT_EQ(classOf(sign.pixel(ex, ey)), c) << "preview " << x << "," << y << " export " << ex << "," << ey;
            ++compared;
            inkSeen += c;
        }
    EXPECT_GT(inkSeen, 200);
    EXPECT_GT(compared, 2000);

    // Across the bar and the dot, along their length and across it: every edge rises from 10 %
    // to 90 % within 3 pixels.
    const int midY = (large.top + large.bottom) / 2;
    std::vector<double> row, column;
    for (int x = large.left; x < large.right; ++x)
        row.push_back(inkShare(sign.pixel(x, midY), yellow, ink));
    const int barX = large.left + large.width() * 2 / 5;
    for (int y = large.top; y < large.bottom; ++y)
        column.push_back(inkShare(sign.pixel(barX, y), yellow, ink));
    int edges = 0;
    EXPECT_LE(widestEdge(row, &edges), 3.0);
    EXPECT_LE(widestEdge(column, &edges), 3.0);
    EXPECT_GE(edges, 6); // the bar's two ends and the dot's two sides along, the bar's two sides across
}
