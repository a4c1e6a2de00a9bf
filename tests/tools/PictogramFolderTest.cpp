// The pictograms shipped in tabelky/ (SVG, with their catalogue) and the bitmap forms of the first
// of them among the test fixtures: what the picture list and the loader rely on, that every
// shipped file is plain outlines, that an independent SVG renderer draws the shipped files as our
// loader does and as the bitmaps show them, that both folders are exactly what make_pictograms
// draws, and that its contact sheet is drawn from the shipped files.

#include "pictures/PictureLoader.h"
#include "pixels/Bitmap.h"
#include "support/DebianTools.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <cmath>
#include <gtest/gtest.h>

namespace {

QDir shippedFolder() { return QDir(QStringLiteral(TABELKY_SOURCE_DIR "/tabelky")); }

QDir bitmapFolder() { return QDir(QStringLiteral(TABELKY_FIXTURES_DIR "/pictograms")); }

// Every file, hidden ones too: a stray file in the folder is a fault of its own.
QFileInfoList filesIn(const QDir& folder)
{
    return folder.entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

// The shipped pictograms: every file of the folder but the catalogue.
QFileInfoList shippedPictograms()
{
    QFileInfoList pictures;
    for (const QFileInfo& info : filesIn(shippedFolder()))
        if (info.fileName() != QLatin1String("katalog.tsv"))
            pictures << info;
    return pictures;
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
    EXPECT_TRUE(names.contains(QStringLiteral("katalog.tsv")));
    const QFileInfoList pictures = shippedPictograms();
    EXPECT_GE(pictures.size(), 100);
    // Lower-case ASCII words joined by hyphens, and the extension that loads.
    const QRegularExpression pattern(QStringLiteral("^[a-z0-9]+(-[a-z0-9]+)*\\.svg$"));
    QSet<QString> stems;
    for (const QFileInfo& info : pictures) {
        EXPECT_TRUE(pattern.match(info.fileName()).hasMatch()) << info.fileName().toStdString();
        stems.insert(info.completeBaseName());
    }

    // The bitmap fixtures: drawings of the set, one each, and all three bitmap formats among them.
    QSet<QString> bitmapStems;
    QSet<QString> extensions;
    for (const QString& name : namesIn(bitmapFolder())) {
        EXPECT_TRUE(stems.contains(QFileInfo(name).completeBaseName())) << name.toStdString();
        EXPECT_FALSE(bitmapStems.contains(QFileInfo(name).completeBaseName())) << name.toStdString();
        bitmapStems.insert(QFileInfo(name).completeBaseName());
        extensions.insert(QFileInfo(name).suffix());
    }
    EXPECT_GE(bitmapStems.size(), 24);
    EXPECT_EQ(extensions, (QSet<QString>{"bmp", "gif", "png"}));
}

// Outlines only: filled paths in groups, a title and nothing else, so that no reader is sent to
// another file or address, runs a script or needs a font.
::testing::AssertionResult plainOutlines(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return ::testing::AssertionFailure() << "cannot open it";
    static const QSet<QString> allowed{"svg", "title", "desc", "defs", "g", "path"};
    QXmlStreamReader xml(&file);
    int paths = 0;
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::StartElement: {
            const QString element = xml.name().toString();
            if (!allowed.contains(element))
                return ::testing::AssertionFailure() << "<" << element.toStdString() << "> element";
            paths += element == QLatin1String("path");
            for (const QXmlStreamAttribute& attribute : xml.attributes()) {
                const QString value = attribute.value().toString();
                if (attribute.name().contains(QLatin1String("href")) || value.contains(QLatin1String("url(")) ||
                    attribute.name().startsWith(QLatin1String("on")))
                    return ::testing::AssertionFailure()
                           << element.toStdString() << " " << attribute.qualifiedName().toString().toStdString()
                           << "=\"" << value.toStdString() << "\"";
            }
            break;
        }
        case QXmlStreamReader::DTD:
        case QXmlStreamReader::EntityReference:
        case QXmlStreamReader::ProcessingInstruction:
            return ::testing::AssertionFailure() << "a DTD, entity or processing instruction";
        default:
            break;
        }
    }
    if (xml.hasError())
        return ::testing::AssertionFailure() << xml.errorString().toStdString();
    if (paths == 0)
        return ::testing::AssertionFailure() << "no path";
    return ::testing::AssertionSuccess();
}

TEST(ShippedPictograms, EachIsPlainOutlines)
{
    const QFileInfoList files = shippedPictograms();
    ASSERT_FALSE(files.isEmpty());
    for (const QFileInfo& info : files)
        EXPECT_TRUE(plainOutlines(info.filePath())) << info.fileName().toStdString();
}

TEST(ShippedPictograms, PlainOutlinesCheckRefusesWhatIsNoOutline)
{
    // The check itself, on the fixtures that carry what a pictogram must not.
    for (const char* fixture : {"svg-script.svg", "svg-external-href.svg", "svg-data-image.svg",
                                "svg-external-entity.svg", "svg-external-css.svg"}) {
        EXPECT_FALSE(plainOutlines(QStringLiteral(TABELKY_FIXTURES_DIR "/") + QString::fromLatin1(fixture))) << fixture;
    }
    QTemporaryDir dir;
    const QString text = dir.filePath(QStringLiteral("text.svg"));
    QFile file(text);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 10"><path d="M0,0 L5,5"/>)"
               R"(<text x="1" y="9">A</text></svg>)");
    file.close();
    EXPECT_FALSE(plainOutlines(text));
}

// A curve cut into too few straight pieces shows corners when the sign is printed large. On
// such a curve a run of corners turns the same way, each by tens of degrees, and each piece
// strays from the curve by more than a twentieth of a unit (two pixels at print size); the
// corners of a drawn polygon do not come four in such a row. Pieces given as curves are exact.
::testing::AssertionResult smoothAtPrintSize(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return ::testing::AssertionFailure() << "cannot open it";
    QXmlStreamReader xml(&file);
    static const QRegularExpression kPoint(QStringLiteral("(-?[0-9.e+-]+),(-?[0-9.e+-]+)"));
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != QLatin1String("path"))
            continue;
        const QString data = xml.attributes().value(QLatin1String("d")).toString();
        for (const QString& outline : data.split(QLatin1Char('M'), Qt::SkipEmptyParts)) {
            if (outline.contains(QLatin1Char('C')))
                continue;
            QList<QPointF> points;
            for (auto it = kPoint.globalMatch(outline); it.hasNext();) {
                const auto m = it.next();
                points << QPointF(m.captured(1).toDouble(), m.captured(2).toDouble());
            }
            if (points.size() > 1 && points.front() == points.back())
                points.removeLast();
            const qsizetype n = points.size();
            if (n < 5)
                continue;
            // The turn at each corner, signed, and how far the pieces beside it stray from a
            // circle through them.
            QList<double> turn(n), stray(n);
            for (qsizetype i = 0; i < n; ++i) {
                const QPointF a = points[(i + n - 1) % n], b = points[i], c = points[(i + 1) % n];
                const QPointF u = b - a, v = c - b;
                turn[i] = std::atan2(u.x() * v.y() - u.y() * v.x(), u.x() * v.x() + u.y() * v.y());
                stray[i] = (std::hypot(u.x(), u.y()) + std::hypot(v.x(), v.y())) / 2 * std::abs(turn[i]) / 8;
            }
            const double low = 8 * M_PI / 180, high = 60 * M_PI / 180;
            for (qsizetype i = 0; i < n; ++i) {
                bool coarse = true;
                for (qsizetype k = 0; k < 4 && coarse; ++k) {
                    const qsizetype j = (i + k) % n;
                    coarse = std::abs(turn[j]) > low && std::abs(turn[j]) < high && stray[j] > 0.05 &&
                             (turn[j] > 0) == (turn[i] > 0);
                }
                if (coarse)
                    return ::testing::AssertionFailure()
                           << "a curve in corners from " << points[i].x() << "," << points[i].y();
            }
        }
    }
    return ::testing::AssertionSuccess();
}

TEST(ShippedPictograms, EachIsSmoothAtPrintSize)
{
    for (const QFileInfo& info : shippedPictograms())
        EXPECT_TRUE(smoothAtPrintSize(info.filePath())) << info.fileName().toStdString();
}

TEST(ShippedPictograms, EachIsABlackSymbolOnWhiteAsAnotherRendererDrawsIt)
{
    SKIP_WITHOUT_DEBIAN_TOOLS();
    const QFileInfoList files = shippedPictograms();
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

TEST(ShippedPictograms, TheExitsDoorFrameIsWholeBesideTheRunnersHand)
{
    // The frame's side by the hand, in the drawing's units (120 wide): x from, x to, and the
    // frame's top and bottom; rendered at 10 pixels a unit, its inside 1 pixel in from each edge.
    const struct {
        const char* file;
        double left, right, top, bottom;
    } kCases[] = {
        {"nouzovy-vychod.svg", 77.5, 82.5, 3.5, 88.5},
        // Drawn at 0.7, mirrored, beside the arrow: x' = 120.8 - 0.7 x, y' = 0.55 + 0.7 y.
        {"unikova-cesta-doleva.svg", 120.8 - 0.7 * 82.5, 120.8 - 0.7 * 77.5, 0.55 + 0.7 * 3.5, 0.55 + 0.7 * 88.5},
        {"unikova-cesta-doprava.svg", -0.8 + 0.7 * 77.5, -0.8 + 0.7 * 82.5, 0.55 + 0.7 * 3.5, 0.55 + 0.7 * 88.5},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.file);
        Bitmap drawn;
        LoadPicture(drawn, shippedFolder().filePath(QLatin1String(c.file)), 1200);
        const QImage image = drawn.image();
        ASSERT_EQ(image.width(), 1200);
        int light = 0;
        for (int y = static_cast<int>(c.top * 10) + 2; y < static_cast<int>(c.bottom * 10) - 2; ++y)
            for (int x = static_cast<int>(c.left * 10) + 2; x < static_cast<int>(c.right * 10) - 2; ++x)
                if (qGray(image.pixel(x, y)) > 64)
                    ++light;
        EXPECT_EQ(light, 0) << "light pixels inside the door frame's side";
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
#if defined(_WIN32)
    GTEST_SKIP() << "the shipped files are drawn with Debian's Qt 6.4, and the Windows build's Qt 6.8 writes "
                    "the same drawings with other spacing";
#endif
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

namespace {

int runGenerator(const QStringList& arguments, QString* errors)
{
    QProcess generator;
    generator.start(QStringLiteral(TABELKY_BIN_DIR "/make_pictograms"), arguments);
    if (!generator.waitForFinished(-1) || generator.exitStatus() != QProcess::NormalExit) {
        *errors = generator.errorString();
        return -1;
    }
    *errors = QString::fromLocal8Bit(generator.readAllStandardError());
    return generator.exitCode();
}

} // namespace

TEST(ShippedPictograms, ContactSheetIsDrawnFromTheShippedFiles)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QString errors;
    const QString shipped = dir.filePath(QStringLiteral("shipped.png"));
    ASSERT_EQ(runGenerator({QStringLiteral("--sheet"), shippedFolder().path(), shipped}, &errors), 0)
        << errors.toStdString();
    const QImage sheet(shipped);
    ASSERT_FALSE(sheet.isNull());

    // A copy of the set with one picture emptied: the sheet shows the file, not the drawing
    // the generator knows.
    const QDir copy(dir.filePath(QStringLiteral("set")));
    ASSERT_TRUE(QDir().mkpath(copy.path()));
    for (const QFileInfo& info : shippedPictograms())
        ASSERT_TRUE(QFile::copy(info.filePath(), copy.filePath(info.fileName())));
    const QString emptied = copy.filePath(QStringLiteral("prvni-pomoc.svg"));
    ASSERT_TRUE(QFile::remove(emptied));
    {
        QFile file(emptied);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(R"(<svg xmlns="http://www.w3.org/2000/svg" width="500" height="500" viewBox="0 0 100 100"/>)");
    }
    const QString changed = dir.filePath(QStringLiteral("changed.png"));
    ASSERT_EQ(runGenerator({QStringLiteral("--sheet"), copy.path(), changed}, &errors), 0) << errors.toStdString();
    const QImage other(changed);
    ASSERT_EQ(other.size(), sheet.size());
    // The first aid cross is a large black shape: emptied, far fewer pixels are dark.
    auto darkPixels = [](const QImage& image) {
        qint64 dark = 0;
        const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
        for (int y = 0; y < grey.height(); ++y)
            for (int x = 0; x < grey.width(); ++x)
                dark += grey.constScanLine(y)[x] < 128;
        return dark;
    };
    EXPECT_GT(darkPixels(sheet) - darkPixels(other), 96 * 96 / 4);

    // A picture missing from the set: no sheet, and the message names it.
    ASSERT_TRUE(QFile::remove(copy.filePath(QStringLiteral("jed.svg"))));
    const QString incomplete = dir.filePath(QStringLiteral("incomplete.png"));
    EXPECT_NE(runGenerator({QStringLiteral("--sheet"), copy.path(), incomplete}, &errors), 0);
    EXPECT_TRUE(errors.contains(QStringLiteral("jed.svg"))) << errors.toStdString();
    EXPECT_FALSE(QFile::exists(incomplete));
}
