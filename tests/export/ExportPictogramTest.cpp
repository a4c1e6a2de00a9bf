// The pictogram made at its place on the sign, a slab at a time: the same rows however the slabs
// and bands fall, in either order, and the sign as the picture rebuilt at export scale draws it.

#include "ExportTestSupport.h"
#include "export/ExportPictogram.h"
#include "export/SignBands.h"
#include "export/SignExport.h"
#include "pixels/Errors.h"
#include "support/TestPictures.h"

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <cstdlib>
#include <cstring>

namespace {

constexpr FrameStyle kFrames[] = {FrameNone, FrameProhibition, FrameMandatory, FrameWarning};
const QString kShippedSvg = QStringLiteral(TABELKY_SOURCE_DIR "/tabelky/elektrina.svg");

// The eight orientations, with the negative on every other one and the mask on one.
PictureRecord recordNumber(int i)
{
    PictureRecord r;
    r.mirroredX = i & 1;
    r.mirroredY = i & 2;
    r.quarterTurns = static_cast<unsigned short>(i / 2);
    r.negated = i % 3 == 1;
    return r;
}

class ExportPictogramTest : public ::testing::Test {
protected:
    // Smooth shapes in several colours on white, with no symmetry that would hide a turn.
    QString bitmapPicture(int w, int h)
    {
        QImage img(w, h, QImage::Format_RGB32);
        img.fill(Qt::white);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(w / 120.0, h / 90.0);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(200, 30, 40));
        p.drawRect(QRectF(5, 5, 50, 30));
        p.setBrush(Qt::black);
        p.drawEllipse(QPointF(70, 50), 30, 28);
        p.setBrush(QColor(20, 90, 220));
        p.drawPolygon(QPolygonF({QPointF(10, 85), QPointF(60, 40), QPointF(115, 88)}));
        p.end();
        const QString path = dir.filePath(QStringLiteral("p%1x%2.png").arg(w).arg(h));
        EXPECT_TRUE(img.save(path, "PNG"));
        return path;
    }

    static SignExportSettings settings(FrameStyle frame, int width, int height, const QString& picture)
    {
        SignExportSettings s;
        s.width = width;
        s.height = height;
        s.frame = frame;
        s.background = Color{0x20C0E0};
        s.textColor = Color{0x101010};
        s.lines = {QStringLiteral("POZOR")};
        s.picturePath = picture;
        return s;
    }

    QTemporaryDir dir;
};

// The page the bands give, read in the writer's order (bottom up like BMP, or top down).
std::unique_ptr<Bitmap> pageOf(SignBands& bands, bool bottomUp)
{
    auto page = std::make_unique<Bitmap>(bands.width(), bands.height());
    const std::size_t rowBytes = static_cast<std::size_t>(bands.width()) * sizeof(QRgb);
    const auto copyBand = [&](const RowBand& band) {
        for (int y = band.top; y < band.top + band.rows; ++y)
            std::memcpy(page->scanLine(y), band.row(y), rowBytes);
    };
    if (bottomUp) {
        for (int y = bands.height() - 1; y >= 0;) {
            const RowBand band = bands.band(y);
            copyBand(band);
            y = band.top - 1;
        }
    } else {
        for (int y = 0; y < bands.height();) {
            const RowBand band = bands.band(y);
            copyBand(band);
            y = band.top + band.rows;
        }
    }
    return page;
}

std::unique_ptr<Bitmap> bandedPage(const SignExportSettings& s, int slabRows, int bandRows, bool bottomUp)
{
    const std::unique_ptr<ExportPictogram> pictogram = ExportPictogram::make(pictureSourceOf(s), s);
    EXPECT_TRUE(pictogram);
    if (!pictogram)
        return std::make_unique<Bitmap>();
    pictogram->setSlabRows(slabRows);
    SignBands bands(s, *pictogram, nullptr, SignBands::Drawing::Ahead, bandRows);
    return pageOf(bands, bottomUp);
}

struct Difference {
    double mean = 0;  // per channel
    double share = 0; // of pixels more than `levels` off in a channel
};

Difference differenceOf(const Bitmap& a, const Bitmap& b, int levels)
{
    Difference d;
    long long sum = 0, off = 0;
    for (int y = 0; y < a.height(); ++y) {
        const QRgb* p = a.constScanLine(y);
        const QRgb* q = b.constScanLine(y);
        for (int x = 0; x < a.width(); ++x) {
            int most = 0;
            for (int c = 0; c < 3; ++c) {
                const int v = std::abs(int((p[x] >> (8 * c)) & 0xFF) - int((q[x] >> (8 * c)) & 0xFF));
                sum += v;
                most = std::max(most, v);
            }
            off += most > levels;
        }
    }
    const double pixels = double(a.width()) * a.height();
    d.mean = sum / (3 * pixels);
    d.share = off / pixels;
    return d;
}

TEST_F(ExportPictogramTest, TheSignIsTheOneTheRebuiltPictureDraws)
{
    // Scaled once instead of twice, the pictogram's pixels differ from the rebuilt picture's by
    // the rounding of its smooth edges, on under a pixel in 500 (in 200 with the mask); a turn
    // or mirror the wrong way, a negative or mask not done, or a shifted place would differ on a
    // large share.
    // The large picture is made smaller than it is on every frame.
    for (const QString& picture :
         {bitmapPicture(120, 90), bitmapPicture(600, 450), bitmapPicture(1600, 1200), kShippedSvg})
        for (const FrameStyle frame : kFrames)
            for (int i = 0; i < 10; ++i) {
                SignExportSettings s = settings(frame, 700, 987, picture);
                s.record = recordNumber(i % 8);
                if (i == 8) {
                    s.record.mask = {true, kWhite, kWhite, Color{0x3050A0}};
                    s.transparentColor = Color{0x3050A0};
                }
                // In the safety colours the pictogram is drawn in white ink on red, blue and green.
                s.standardLook = i == 9;
                const std::unique_ptr<Bitmap> rebuilt = exportPicture(resolveSign(s));
                const std::unique_ptr<Bitmap> before = drawExportSign(s, *rebuilt);
                const std::unique_ptr<Bitmap> now = bandedPage(s, 0, 0, false);
                const Difference d = differenceOf(*before, *now, 48);
                const std::string what = picture.section('/', -1).toStdString() + " frame " + std::to_string(frame) +
                                         " record " + std::to_string(i);
                EXPECT_LT(d.mean, 0.25) << what;
                // The mask keeps only pixels of exactly the key colour, so where the two roads
                // round an edge pixel to the key or a level off it, the pixel turns over whole.
                EXPECT_LT(d.share, i == 8 ? 0.005 : 0.002) << what;
            }
}

TEST_F(ExportPictogramTest, EveryRowIsTheSameWhereverSlabsAndBandsEnd)
{
    // Slabs of 1 and 7 rows put a slab's edge on every row, or inside the edges' reach; bands
    // read bottom up (as BMP) make the slabs go upward.
    for (const QString& picture : {bitmapPicture(120, 90), bitmapPicture(900, 675), kShippedSvg})
        for (const FrameStyle frame : {FrameNone, FrameWarning}) {
            SignExportSettings s = settings(frame, 300, 423, picture);
            s.record = recordNumber(frame == FrameNone ? 3 : 4);
            const std::unique_ptr<Bitmap> whole = bandedPage(s, 1000, 423, false);
            const std::string what = picture.section('/', -1).toStdString() + " frame " + std::to_string(frame);
            for (const int slabRows : {1, 7, 0})
                for (const int bandRows : {1, 37})
                    for (const bool bottomUp : {false, true}) {
                        const std::unique_ptr<Bitmap> page = bandedPage(s, slabRows, bandRows, bottomUp);
                        ASSERT_EQ(page->image(), whole->image()) << what << ", slabs of " << slabRows << ", bands of "
                                                                 << bandRows << (bottomUp ? " bottom up" : " top down");
                    }
        }
}

TEST_F(ExportPictogramTest, ThePictureIsLaidOutAsTheRebuiltOne)
{
    for (const QString& picture : {bitmapPicture(120, 90), bitmapPicture(33, 70), kShippedSvg})
        for (const int turns : {0, 1}) {
            SignExportSettings s = settings(FrameNone, 501, 706, picture);
            s.record.quarterTurns = static_cast<unsigned short>(turns);
            const std::unique_ptr<Bitmap> rebuilt = exportPicture(resolveSign(s));
            const std::unique_ptr<ExportPictogram> pictogram = ExportPictogram::make(pictureSourceOf(s), s);
            ASSERT_TRUE(pictogram);
            EXPECT_EQ(pictogram->layoutSize(), (PixelSize{rebuilt->width(), rebuilt->height()}))
                << picture.toStdString() << " turns " << turns;
        }
    // No picture file: the blank square is drawn as before.
    EXPECT_FALSE(ExportPictogram::make(pictureSourceOf(settings(FrameNone, 500, 705, QString())),
                                       settings(FrameNone, 500, 705, QString())));
}

TEST_F(ExportPictogramTest, AnUnreadablePictureThrowsBeforeAnyRowIsMade)
{
    const QString broken = dir.filePath(QStringLiteral("broken.svg"));
    QFile f(broken);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10'><rect");
    f.close();
    EXPECT_THROW(ExportPictogram::make(pictureSourceOf(settings(FrameNone, 500, 705, broken)),
                                       settings(FrameNone, 500, 705, broken)),
                 PictureReadError);
    EXPECT_THROW(
        ExportPictogram::make(pictureSourceOf(settings(FrameNone, 500, 705, dir.filePath(QStringLiteral("gone.png")))),
                              settings(FrameNone, 500, 705, dir.filePath(QStringLiteral("gone.png")))),
        PictureReadError);
}

} // namespace
