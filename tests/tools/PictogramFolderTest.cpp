// The pictograms shipped in tabelky/ (SVG) and their bitmap forms among the test fixtures: what
// the picture list and the loader rely on, that an independent SVG renderer draws the shipped
// files as our loader does and as the bitmaps show them, and that both folders are exactly what
// make_pictograms draws.

#include "pictures/PictureLoader.h"
#include "pixels/Bitmap.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QDir shippedFolder() { return QDir(QStringLiteral(TABELKY_SOURCE_DIR "/tabelky")); }

QDir bitmapFolder() { return QDir(QStringLiteral(TABELKY_FIXTURES_DIR "/pictograms")); }

// Every file, hidden ones too: a stray file in the folder is a fault of its own.
QFileInfoList filesIn(const QDir& folder)
{
    return folder.entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

QStringList namesIn(const QDir& folder)
{
    QStringList names;
    for (const QFileInfo& info : filesIn(folder))
        names << info.fileName();
    return names;
}

QImage readBitmap(const QFileInfo& info, QString* error)
{
    QImageReader reader(info.filePath(), info.suffix().toLatin1());
    reader.setAutoDetectImageFormat(false);
    const QImage image = reader.read();
    *error = reader.errorString();
    return image.convertToFormat(QImage::Format_RGB32);
}

// The SVG as librsvg draws it at its stated size, flattened onto white.
QImage renderWithRsvg(const QString& svg, QString* error)
{
    QTemporaryDir dir;
    const QString png = dir.filePath(QStringLiteral("r.png"));
    QProcess p;
    p.start(QStringLiteral("rsvg-convert"),
            {QStringLiteral("--background-color=white"), QStringLiteral("-o"), png, svg});
    if (!p.waitForFinished(-1) || p.exitCode() != 0) {
        *error = QString::fromLocal8Bit(p.readAllStandardError()) + p.errorString();
        return {};
    }
    return QImage(png).convertToFormat(QImage::Format_RGB32);
}

bool isWhite(QRgb p) { return (p & 0xFFFFFF) == 0xFFFFFF; }

// A black symbol on exact white: white corners (the sign leaves out exact white), only greys,
// and a real amount of black.
void expectBlackSymbolOnWhite(const QImage& image)
{
    const int right = image.width() - 1;
    const int bottom = image.height() - 1;
    for (auto [x, y] : {std::pair{0, 0}, {right, 0}, {0, bottom}, {right, bottom}})
        EXPECT_TRUE(isWhite(image.pixel(x, y))) << "corner " << x << "," << y;
    qint64 blackPixels = 0;
    qint64 colouredPixels = 0;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qRed(line[x]) != qGreen(line[x]) || qGreen(line[x]) != qBlue(line[x]))
                ++colouredPixels;
            if ((line[x] & 0xFFFFFF) == 0)
                ++blackPixels;
        }
    }
    EXPECT_EQ(colouredPixels, 0);
    EXPECT_GE(blackPixels, qint64(image.width()) * image.height() / 20);
}

// Two renderings of one drawing agree where they are not an edge. Antialiasing differs from
// one rasteriser to the next, so a pixel along an outline may differ by a lot; such pixels are
// rare (none for these pictograms today), while a thin white gap missing around a shape or an
// outline moved by a pixel is well over 0.2 % of the picture.
::testing::AssertionResult sameDrawing(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return ::testing::AssertionFailure()
               << a.width() << " x " << a.height() << " against " << b.width() << " x " << b.height();
    qint64 differing = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (std::abs(qGreen(a.pixel(x, y)) - qGreen(b.pixel(x, y))) > 96)
                ++differing;
    const qint64 all = qint64(a.width()) * a.height();
    if (differing * 500 > all)
        return ::testing::AssertionFailure() << differing << " of " << all << " pixels differ";
    return ::testing::AssertionSuccess();
}

} // namespace

TEST(ShippedPictograms, NamesAndFormats)
{
    const QStringList names = namesIn(shippedFolder());
    EXPECT_GE(names.size(), 24);
    // Lower-case ASCII words joined by hyphens, and the extension that loads.
    const QRegularExpression pattern(QStringLiteral("^[a-z0-9]+(-[a-z0-9]+)*\\.svg$"));
    QStringList stems;
    for (const QString& name : names) {
        EXPECT_TRUE(pattern.match(name).hasMatch()) << name.toStdString();
        stems << QFileInfo(name).completeBaseName();
    }

    // The bitmap fixtures: the same drawings, one each, and all three bitmap formats among them.
    QStringList bitmapStems;
    QSet<QString> extensions;
    for (const QString& name : namesIn(bitmapFolder())) {
        bitmapStems << QFileInfo(name).completeBaseName();
        extensions.insert(QFileInfo(name).suffix());
    }
    EXPECT_EQ(bitmapStems, stems);
    EXPECT_EQ(extensions, (QSet<QString>{"bmp", "gif", "png"}));
}

TEST(ShippedPictograms, EachIsABlackSymbolOnWhiteAsAnotherRendererDrawsIt)
{
    const QFileInfoList files = filesIn(shippedFolder());
    ASSERT_FALSE(files.isEmpty());
    for (const QFileInfo& info : files) {
        SCOPED_TRACE(info.fileName().toStdString());
        QProcess xmllint;
        xmllint.start(QStringLiteral("xmllint"), {QStringLiteral("--noout"), info.filePath()});
        ASSERT_TRUE(xmllint.waitForFinished(-1)) << xmllint.errorString().toStdString();
        EXPECT_EQ(xmllint.exitCode(), 0) << xmllint.readAllStandardError().toStdString();

        QString error;
        const QImage theirs = renderWithRsvg(info.filePath(), &error);
        ASSERT_FALSE(theirs.isNull()) << error.toStdString();
        const int longer = std::max(theirs.width(), theirs.height());
        EXPECT_GE(longer, 400);
        EXPECT_LE(longer, 600);
        expectBlackSymbolOnWhite(theirs);

        // Ours, at the size the file states, is the same picture.
        Bitmap ours;
        LoadPicture(ours, info.filePath());
        EXPECT_TRUE(sameDrawing(ours.image(), theirs));
    }
}

TEST(ShippedPictograms, BitmapFixturesAreTheSameDrawings)
{
    const QFileInfoList files = filesIn(bitmapFolder());
    ASSERT_FALSE(files.isEmpty());
    for (const QFileInfo& info : files) {
        SCOPED_TRACE(info.fileName().toStdString());
        QString error;
        const QImage bitmap = readBitmap(info, &error);
        ASSERT_FALSE(bitmap.isNull()) << error.toStdString();
        expectBlackSymbolOnWhite(bitmap);

        Bitmap svg;
        LoadPicture(svg, shippedFolder().filePath(info.completeBaseName() + QStringLiteral(".svg")),
                    std::max(bitmap.width(), bitmap.height()));
        EXPECT_TRUE(sameDrawing(svg.image(), bitmap));
    }
}

TEST(ShippedPictograms, GeneratorDrawsTheSameFiles)
{
    for (const bool bitmaps : {false, true}) {
        QTemporaryDir out;
        ASSERT_TRUE(out.isValid());
        QProcess generator;
        QStringList arguments{out.path()};
        if (bitmaps)
            arguments.prepend(QStringLiteral("--bitmaps"));
        generator.start(QStringLiteral(TABELKY_BIN_DIR "/make_pictograms"), arguments);
        ASSERT_TRUE(generator.waitForFinished(-1)) << generator.errorString().toStdString();
        ASSERT_EQ(generator.exitStatus(), QProcess::NormalExit);
        ASSERT_EQ(generator.exitCode(), 0) << generator.readAllStandardError().toStdString();

        const QDir made(out.path());
        const QDir kept = bitmaps ? bitmapFolder() : shippedFolder();
        ASSERT_EQ(namesIn(made), namesIn(kept))
            << "run make_pictograms tabelky and make_pictograms --bitmaps tests/fixtures/pictograms, and commit";
        for (const QString& name : namesIn(kept)) {
            QFile a(made.filePath(name));
            QFile b(kept.filePath(name));
            ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly)) << name.toStdString();
            EXPECT_TRUE(a.readAll() == b.readAll()) << name.toStdString() << " differs from what make_pictograms draws";
        }
    }
}
