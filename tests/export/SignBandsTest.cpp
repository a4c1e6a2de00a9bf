// The sign drawn band by band: every row as the whole page has it, every file the same bytes as the
// whole page written at once, and a band that cannot be drawn failing the write cleanly.

#include "ExportTestSupport.h"
#include "export/ImageWriter.h"
#include "export/SignBands.h"
#include "export/SignExport.h"
#include "pixels/Errors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <cstring>
#include <new>
#include <stdexcept>

namespace {

constexpr FrameStyle kFrames[] = {FrameNone, FrameProhibition, FrameMandatory, FrameWarning};
constexpr ExportFormat kFormats[] = {ExportFormat::Bmp, ExportFormat::Jpg, ExportFormat::Gif, ExportFormat::Png};

class SignBandsTest : public ::testing::Test {
protected:
    // A many-coloured pictogram with white around a black disc: keyed, its edges are unblended
    // against the transparent colour, and it has no symmetry that would hide a shifted band.
    QString pictureFile()
    {
        QImage img(120, 90, QImage::Format_RGB32);
        img.fill(Qt::white);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(200, 30, 40));
        p.drawRect(5, 5, 50, 30);
        p.setBrush(Qt::black);
        p.drawEllipse(QPointF(70, 50), 30, 28);
        p.setBrush(QColor(20, 90, 220));
        p.drawPolygon(QPolygonF({QPointF(10, 85), QPointF(60, 40), QPointF(115, 88)}));
        p.end();
        const QString path = dir.filePath(QStringLiteral("pictogram.png"));
        EXPECT_TRUE(img.save(path, "PNG"));
        return path;
    }

    SignExportSettings settings(FrameStyle frame, int width, int height, bool withPicture)
    {
        SignExportSettings s;
        s.width = width;
        s.height = height;
        s.frame = frame;
        s.background = Color{0x20C0E0};
        s.textColor = Color{0x101010};
        // The second line is long enough that at large sizes Qt draws it into the pixels itself.
        s.lines = {QStringLiteral("POZOR"), QStringLiteral("Vysoké napětí – nedotýkat se")};
        s.textSize = 15;
        if (withPicture) {
            s.picturePath = pictureFile();
            s.record.quarterTurns = 1;
            s.record.mirroredX = true;
        }
        return s;
    }

    QTemporaryDir dir;
};

// Reads every band of `bands` top down, comparing each row with the whole page.
void expectRowsOfPage(SignBands& bands, const Bitmap& page, const std::string& what)
{
    ASSERT_EQ(bands.width(), page.width()) << what;
    ASSERT_EQ(bands.height(), page.height()) << what;
    const std::size_t rowBytes = static_cast<std::size_t>(page.width()) * sizeof(QRgb);
    for (int y = 0; y < page.height();) {
        const RowBand band = bands.band(y);
        ASSERT_EQ(band.top, y) << what;
        ASSERT_GT(band.rows, 0) << what;
        for (int i = 0; i < band.rows; ++i, ++y)
            ASSERT_EQ(std::memcmp(band.row(y), page.constScanLine(y), rowBytes), 0) << what << ": row " << y;
    }
}

TEST_F(SignBandsTest, EveryRowIsTheWholePagesRowWhereverTheBandsEnd)
{
    // One-row bands put a band's edge at every row: inside the ring and the bar, at the
    // triangle's tip, through the text lines, at the top edge of the coloured band. The large
    // size draws its long line through Qt rather than from kept coverage.
    struct Size {
        int width, height;
    };
    for (const Size size : {Size{1, 1}, Size{3, 2}, Size{246, 347}, Size{500, 705}, Size{2000, 2820}})
        for (const FrameStyle frame : kFrames)
            for (const bool withPicture : {false, true}) {
                const SignExportSettings s = settings(frame, size.width, size.height, withPicture);
                const std::unique_ptr<Bitmap> picture = exportPicture(resolveSign(s));
                const std::unique_ptr<Bitmap> page = drawExportSign(s, *picture);
                const std::string what = std::to_string(size.width) + "x" + std::to_string(size.height) + " frame " +
                                         std::to_string(frame) + (withPicture ? " picture" : "");
                SignBands oneRow(s, *picture, nullptr, SignBands::Drawing::Ahead, 1);
                expectRowsOfPage(oneRow, *page, what + ", one-row bands");
                SignBands usual(s, *picture, nullptr, SignBands::Drawing::OnCaller);
                expectRowsOfPage(usual, *page, what + ", usual bands");
                if (!withPicture) {
                    // The blank square is drawn from a small one; negated and keyed, also from that.
                    for (const bool negatedAndKeyed : {false, true}) {
                        SignExportSettings blank = s;
                        blank.record.negated = negatedAndKeyed;
                        blank.blankPictureKeyed = negatedAndKeyed;
                        const std::unique_ptr<Bitmap> large = exportPicture(resolveSign(blank));
                        const std::unique_ptr<Bitmap> blankPage = drawExportSign(blank, *large);
                        const std::unique_ptr<Bitmap> small =
                            pictureRaster(*pictureSourceOf(blank), pictureLookOf(blank),
                                          pictureSourceOf(blank)->isBlank() ? PictureScale::own()
                                                                            : PictureScale::atExport((blank).width));
                        ASSERT_LE(small->width(), 16);
                        SignBands fromSmall(blank, *small);
                        expectRowsOfPage(fromSmall, *blankPage, what + ", blank square drawn small");
                    }
                }
            }
}

TEST_F(SignBandsTest, TheEscapeSignsArrowIsTheWholePagesInEveryBand)
{
    // Bands of one row cut the arrow at every row, along its slanted edges too; the sizes put the
    // squares across the whole width and, lower than 4 : 3, in the middle.
    struct Size {
        int width, height;
    };
    for (const Size size : {Size{500, 375}, Size{1001, 400}})
        for (const ArrowDirection arrow : {ArrowDirection::Left, ArrowDirection::UpRight, ArrowDirection::Down}) {
            SignExportSettings s = settings(FrameNone, size.width, size.height, true);
            s.layout = SignLayoutKind::Escape;
            s.arrow = arrow;
            const std::unique_ptr<Bitmap> picture = exportPicture(resolveSign(s));
            const std::unique_ptr<Bitmap> page = drawExportSign(s, *picture);
            const std::string what =
                std::to_string(size.width) + "x" + std::to_string(size.height) + " " + arrowDirectionInfo(arrow).key;
            SignBands oneRow(s, *picture, nullptr, SignBands::Drawing::Ahead, 1);
            expectRowsOfPage(oneRow, *page, what + ", one-row bands");
            SignBands usual(s, *picture, nullptr, SignBands::Drawing::OnCaller);
            expectRowsOfPage(usual, *page, what + ", usual bands");
        }
}

TEST_F(SignBandsTest, EveryFileIsTheOneTheWholePageGives)
{
    struct Case {
        int width, height, bandRows;
        SignBands::Drawing drawing;
    };
    // 37 rows: JPEG's groups of rows and BMP's bottom-up chunks straddle the bands, and the last
    // band is short. 0 is the usual height.
    const Case cases[] = {{1, 1, 0, SignBands::Drawing::Ahead},
                          {246, 347, 37, SignBands::Drawing::Ahead},
                          {246, 347, 37, SignBands::Drawing::OnCaller},
                          {1000, 1410, 0, SignBands::Drawing::Ahead}};
    WriteOptions options;
    options.jpegQuality = 85;
    options.dpi = 300;
    for (const Case& c : cases)
        for (const FrameStyle frame : kFrames) {
            const SignExportSettings s = settings(frame, c.width, c.height, true);
            options.signBackColor = s.background;
            const std::unique_ptr<Bitmap> picture = exportPicture(resolveSign(s));
            const std::unique_ptr<Bitmap> page = drawExportSign(s, *picture);
            for (const ExportFormat format : kFormats) {
                const std::string what = std::to_string(c.width) + "x" + std::to_string(c.height) + " bands of " +
                                         std::to_string(c.bandRows) + ", frame " + std::to_string(frame) +
                                         formatExtension(format).toStdString();
                const QString whole = dir.filePath(QStringLiteral("whole") + formatExtension(format));
                const QString banded = dir.filePath(QStringLiteral("banded") + formatExtension(format));
                writeImageFile(*page, format, whole, options);
                {
                    SignBands bands(s, *picture, nullptr, c.drawing, c.bandRows);
                    writeImageFile(bands, format, banded, options);
                }
                QFile a(whole), b(banded);
                ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly)) << what;
                const QByteArray wholeBytes = a.readAll();
                ASSERT_GT(wholeBytes.size(), 0) << what;
                ASSERT_TRUE(wholeBytes == b.readAll()) << what;
            }
        }
}

TEST_F(SignBandsTest, TheFileWrittenFromTheSettingsIsTheWholePages)
{
    const SignExportSettings s = settings(FrameWarning, 700, 987, true);
    const std::unique_ptr<Bitmap> picture = exportPicture(resolveSign(s));
    const std::unique_ptr<Bitmap> page = drawExportSign(s, *picture);
    const QString whole = dir.filePath(QStringLiteral("whole.png"));
    const QString banded = dir.filePath(QStringLiteral("banded.png"));
    writeImageFile(*page, ExportFormat::Png, whole, {});
    writeSignImage(s, *picture, ExportFormat::Png, banded, {});
    QFile a(whole), b(banded);
    ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    EXPECT_TRUE(a.readAll() == b.readAll());
}

// A scaler that has no memory for the copy, as a machine that runs out would.
QImage noMemory(QImage&, QSize, std::optional<QRgb>) { return QImage(); }

TEST_F(SignBandsTest, ABandThatCannotBeDrawnFailsTheWriteAndLeavesNoFile)
{
    const SignExportSettings s = settings(FrameMandatory, 400, 564, true);
    const std::unique_ptr<Bitmap> picture = exportPicture(resolveSign(s));
    for (const ExportFormat format : kFormats)
        for (const SignBands::Drawing drawing : {SignBands::Drawing::Ahead, SignBands::Drawing::OnCaller}) {
            const QString path = dir.filePath(QStringLiteral("failed") + formatExtension(format));
            SignBands bands(s, *picture, nullptr, drawing, 16);
            bands.setPictureScaler(&noMemory);
            EXPECT_THROW(writeImageFile(bands, format, path, {}), std::bad_alloc)
                << formatExtension(format).toStdString();
            EXPECT_FALSE(QFileInfo::exists(path));
            EXPECT_EQ(QDir(dir.path()).entryList({QStringLiteral("failed*")}, QDir::Files | QDir::Hidden).size(), 0);
        }
}

// Rows that stop coming part way: each writer lets the failure through and frees what it holds
// (the sanitizer builds find a leak), and nothing is left on the disk.
class FailingRows : public RowSource {
public:
    FailingRows(int width, int height, int failAt) : width_(width), height_(height), failAt_(failAt), rows_(width, 8) {}
    int width() const override { return width_; }
    int height() const override { return height_; }
    RowBand band(int y) override
    {
        if (++asked_ >= failAt_)
            throw std::runtime_error("no more rows");
        const int top = y - y % 8;
        return {top, std::min(8, height_ - top), rows_.constScanLine(0),
                rows_.image().bytesPerLine() / qsizetype(sizeof(QRgb))};
    }

private:
    int width_, height_, failAt_;
    int asked_ = 0;
    Bitmap rows_;
};

TEST_F(SignBandsTest, RowsThatFailPartWayFailEveryWriter)
{
    for (const ExportFormat format : kFormats)
        for (const int failAt : {1, 3}) {
            const QString path = dir.filePath(QStringLiteral("rows") + formatExtension(format));
            FailingRows rows(64, 40, failAt);
            EXPECT_THROW(writeImageFile(rows, format, path, {}), std::runtime_error)
                << formatExtension(format).toStdString() << " failing at band " << failAt;
            EXPECT_FALSE(QFileInfo::exists(path));
        }
}

} // namespace
