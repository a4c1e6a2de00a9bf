// The pictograms shipped in tabelky/: what the picture list and the loader rely on, and that
// the folder is exactly what make_pictograms draws.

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

QDir shippedFolder()
{
    return QDir(QStringLiteral(TABELKY_SOURCE_DIR "/tabelky"));
}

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

QImage readAsNamed(const QFileInfo& info, QString* error)
{
    QImageReader reader(info.filePath(), info.suffix().toLatin1());
    reader.setAutoDetectImageFormat(false);
    const QImage image = reader.read();
    *error = reader.errorString();
    return image.convertToFormat(QImage::Format_RGB32);
}

} // namespace

TEST(ShippedPictograms, NamesAndFormats)
{
    const QStringList names = namesIn(shippedFolder());
    EXPECT_GE(names.size(), 24);

    // Lower-case ASCII words joined by hyphens, and one of the three extensions that load.
    const QRegularExpression pattern(QStringLiteral("^[a-z0-9]+(-[a-z0-9]+)*\\.(bmp|gif|png)$"));
    QSet<QString> extensions;
    QSet<QString> stems;
    for (const QString& name : names) {
        EXPECT_TRUE(pattern.match(name).hasMatch()) << name.toStdString();
        extensions.insert(QFileInfo(name).suffix());
        EXPECT_FALSE(stems.contains(QFileInfo(name).completeBaseName())) << "twice: " << name.toStdString();
        stems.insert(QFileInfo(name).completeBaseName());
    }
    EXPECT_EQ(extensions, (QSet<QString>{"bmp", "gif", "png"}));
}

TEST(ShippedPictograms, EachIsABlackSymbolOnWhite)
{
    const QFileInfoList files = filesIn(shippedFolder());
    ASSERT_FALSE(files.isEmpty());
    for (const QFileInfo& info : files) {
        SCOPED_TRACE(info.fileName().toStdString());
        QString error;
        const QImage image = readAsNamed(info, &error);
        ASSERT_FALSE(image.isNull()) << error.toStdString();

        const int longer = std::max(image.width(), image.height());
        EXPECT_GE(longer, 400);
        EXPECT_LE(longer, 600);

        // The sign leaves out exact white, so the background must be exactly white.
        const int right = image.width() - 1;
        const int bottom = image.height() - 1;
        for (auto [x, y] : {std::pair{0, 0}, {right, 0}, {0, bottom}, {right, bottom}})
            EXPECT_EQ(image.pixel(x, y), qRgb(255, 255, 255)) << "corner " << x << "," << y;

        // Only greys, from the antialiased edges, and a real amount of exact black.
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
}

TEST(ShippedPictograms, GeneratorDrawsTheSameFiles)
{
    QTemporaryDir out;
    ASSERT_TRUE(out.isValid());
    QProcess generator;
    generator.start(QStringLiteral(TABELKY_BIN_DIR "/make_pictograms"), {out.path()});
    ASSERT_TRUE(generator.waitForFinished(-1)) << generator.errorString().toStdString();
    ASSERT_EQ(generator.exitStatus(), QProcess::NormalExit);
    ASSERT_EQ(generator.exitCode(), 0) << generator.readAllStandardError().toStdString();

    const QDir made(out.path());
    const QDir shipped = shippedFolder();
    ASSERT_EQ(namesIn(made), namesIn(shipped)) << "run make_pictograms tabelky and commit the result";
    for (const QString& name : namesIn(shipped)) {
        QFile a(made.filePath(name));
        QFile b(shipped.filePath(name));
        ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly)) << name.toStdString();
        EXPECT_TRUE(a.readAll() == b.readAll()) << name.toStdString() << " differs from what make_pictograms draws";
    }
}
