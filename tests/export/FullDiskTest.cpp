// Every file the program writes, on a disk that runs full at several amounts of free space and
// with a file size limit at several byte counts: the file is either written whole or the write
// fails with a Czech reason, the previous file kept and no temporary file left.

#include "ExportTestSupport.h"
#include "document/SafeFile.h"
#include "document/SignFile.h"
#include "export/VectorExport.h"
#include "pixels/Errors.h"
#include "support/SmallDisk.h"
#include "support/TestPictures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <csignal>
#include <functional>
#include <memory>
#if !defined(_WIN32)
#include <sys/resource.h>
#endif

namespace {

// Its 37 bytes stand in the target before each write; a refused save must leave exactly them, so a
// truncated or half-replaced target shows up as a difference.
const QByteArray kOld("the previous file, which must survive");

// Noise: no format packs it into a few kilobytes.
std::unique_ptr<Bitmap> noise(int w, int h)
{
    auto image = std::make_unique<Bitmap>(w, h);
    // The fixed seed makes each call of the same size give the same picture, which the read-back
    // comparison of the sign file relies on.
    std::uint32_t seed = 99;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Unsigned arithmetic wraps at 32 bits by definition. The shift by 8 then drops the
            // low bits, the least random ones of such a generator, and leaves the 24 bits of a
            // colour.
            seed = seed * 1664525u + 1013904223u;
            image->setPixel(x, y, Color{seed >> 8});
        }
    return image;
}

QByteArray pictureBytes()
{
    // 90 x 60 pixels of 3 random bytes are 16,200 bytes that hardly compress, against a largest
    // limit of 4096.
    return pngBytes(noise(90, 60)->image()); // larger than every file size limit below
}

SignExportSettings signSettings()
{
    SignExportSettings s;
    s.frame = FrameProhibition;
    // Red is in the low byte, so this is pure red.
    s.background = Color{0x0000FF};
    s.lines = {QStringLiteral("Zákaz vstupu"), QStringLiteral("nepovolaným osobám")};
    s.textSize = 18;
    s.picturePath = QStringLiteral("obrázek.png");
    s.pictureData = pictureBytes();
    return s;
}

bool hasTool(const char* path) { return QFileInfo(QString::fromLatin1(path)).isExecutable(); }

// One of the program's writers: what it writes and how a whole file of it is recognised.
struct Writer {
    // Serves as the file's extension and as the label in failure traces.
    const char* name;
    // Must report a refused save by throwing TabelkyError; another exception type passes through
    // writeOver and fails the test.
    std::function<void(const QString& path)> write;
    std::function<void(const QString& path)> expectWhole;
};

void expectImage(const QString& path, const char* format)
{
    QImage image;
    // Naming the format makes Qt use that decoder. After a failed load the image is null, so the
    // size check fails as well instead of crashing.
    EXPECT_TRUE(image.load(path, format)) << path.toStdString();
    EXPECT_EQ(image.size(), QSize(120, 90));
}

std::vector<Writer> writers()
{
    std::vector<Writer> all;
    const struct {
        const char* name;
        ExportFormat format;
        const char* qtFormat;
    } bitmaps[] = {{"bmp", ExportFormat::Bmp, "BMP"},
                   {"jpg", ExportFormat::Jpg, "JPEG"},
                   {"gif", ExportFormat::Gif, "GIF"},
                   {"png", ExportFormat::Png, "PNG"}};
    for (const auto& b : bitmaps) {
        // Copied out of the table because the lambdas outlive it: a reference to b would dangle
        // once writers() returns. The copied qtFormat pointer stays good, as it points to a string
        // literal.
        const ExportFormat format = b.format;
        const char* qtFormat = b.qtFormat;
        all.push_back({b.name, [format](const QString& path) { writeImageFile(*noise(120, 90), format, path, {}); },
                       [qtFormat](const QString& path) { expectImage(path, qtFormat); }});
    }
    all.push_back(
        {"pdf",
         [](const QString& path) {
             writeVectorFile(prepareVectorSign(resolveSign(signSettings()), {60, 84}), ExportFormat::Pdf, path);
         },
         [](const QString& path) {
             const QByteArray d = fileBytes(path);
             EXPECT_TRUE(d.startsWith("%PDF-"));
             // The end marker is the last thing in a PDF, so a file cut short lacks it. This check
             // and the header check run even on a machine without qpdf.
             EXPECT_TRUE(d.trimmed().endsWith("%%EOF"));
             if (hasTool("/usr/bin/qpdf")) {
                 const ToolResult r = runTool(QStringLiteral("/usr/bin/qpdf"), {QStringLiteral("--check"), path});
                 EXPECT_EQ(r.exitCode, 0) << r.out.toStdString() << r.err.toStdString();
             }
         }});
    all.push_back(
        {"svg",
         [](const QString& path) {
             writeVectorFile(prepareVectorSign(resolveSign(signSettings()), {60, 84}), ExportFormat::Svg, path);
         },
         [](const QString& path) {
             QXmlStreamReader xml(fileBytes(path));
             // The reader also reports the end after an error, so the loop stops on broken XML. A
             // document cut short counts as an error too, since its open elements are never
             // closed.
             while (!xml.atEnd())
                 xml.readNext();
             EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
             if (hasTool("/usr/bin/xmllint")) {
                 const ToolResult r = runTool(QStringLiteral("/usr/bin/xmllint"), {QStringLiteral("--noout"), path});
                 EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
             }
         }});
    all.push_back({"tabelka",
                   [](const QString& path) {
                       SignDocument document;
                       document.settings = signSettings();
                       document.text = document.settings.lines.join(QLatin1Char('\n'));
                       writeSignFile(document, path);
                   },
                   [](const QString& path) {
                       const SignDocument read = readSignFile(path);
                       EXPECT_EQ(read.text, signSettings().lines.join(QLatin1Char('\n')));
                       // signSettings() builds the picture afresh here; the bytes agree because
                       // the noise is seeded the same each time.
                       EXPECT_EQ(read.settings.pictureData, signSettings().pictureData);
                   }});
    return all;
}

QStringList entriesOf(const QString& folder)
{
    // Hidden entries are listed because a temporary file's name may begin with a dot, and plain
    // AllEntries would pass over it.
    QStringList names = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    // The filler belongs to SmallDisk, which uses it to take up room, and is no leftover of a
    // writer.
    names.removeAll(SmallDisk::fillerName());
    return names;
}

// Writes over an existing file and judges the outcome: whole, or refused for `reason` with the
// old file kept. Returns whether the write went through.
bool writeOver(const Writer& w, const QString& folder, const char* reason)
{
    const QString path = folder + QStringLiteral("/tabulka.") + QString::fromLatin1(w.name);
    bool written = false;
    try {
        w.write(path);
        written = true;
    } catch (const TabelkyError& e) {
        const QString message = QString::fromUtf8(e.what());
        EXPECT_TRUE(message.contains(QStringLiteral("nelze uložit"))) << message.toStdString();
        EXPECT_TRUE(message.contains(QString::fromUtf8(reason))) << message.toStdString();
        EXPECT_TRUE(message.contains(QDir::toNativeSeparators(path))) << message.toStdString();
        // This is Qt's fallback text when it has no reason to give, so finding it means the real
        // cause was lost on the way.
        EXPECT_FALSE(message.contains(QStringLiteral("Unknown error"))) << message.toStdString();
        EXPECT_EQ(fileBytes(path), kOld) << "the previous file is kept";
    }
    // Judged outside the try block, so that an error thrown while reading the file back is not
    // taken for a refused save.
    if (written)
        w.expectWhole(path);
    // The folder must hold the target and nothing else, in both outcomes. Callers therefore have
    // to remove one writer's file before the next writer, with another extension, has its turn.
    EXPECT_EQ(entriesOf(folder), QStringList{QFileInfo(path).fileName()}) << "no temporary file stays";
    return written;
}

void putOld(const QString& path)
{
    QFile f(path);
    // A failed ASSERT leaves only this function; the caller goes on, with the test already marked
    // as failed.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(kOld), kOld.size());
}

TEST(FullDisk, EveryWriterIsWholeOrKeepsTheOldFile)
{
    SmallDisk disk(512);
    if (!disk.valid())
        GTEST_SKIP() << "no small file system can be mounted here (needs root): " << disk.why();
    // From nothing free to more than every file needs.
    const long long freeBytes[] = {0, 4096, 8192, 16384, 32768, 65536, 262144};
    for (const Writer& w : writers()) {
        SCOPED_TRACE(w.name);
        const QString path = disk.filePath(QStringLiteral("tabulka.") + QString::fromLatin1(w.name));
        int failed = 0, written = 0;
        for (long long room : freeBytes) {
            SCOPED_TRACE(room);
            // The old file goes in before the free space is set, because with 0 bytes left there
            // would be no room for it, and its own space must not come out of the amount under
            // test.
            putOld(path);
            ASSERT_TRUE(disk.leaveFree(room));
            (writeOver(w, disk.path(), "na disku není dost místa") ? written : failed)++;
            // Gives back the space for the next round's old file and clears the folder for the
            // next writer, whose target has another name.
            QFile::remove(path);
        }
        // Both outcomes have to occur for each writer; if every round ended the same way, one
        // branch of writeOver would never have been tried.
        EXPECT_GT(failed, 0) << "the disk was never too small: the test shows nothing";
        EXPECT_GT(written, 0) << "the disk never had room enough";
    }
}

// Where nothing can be mounted: the system refuses writes past a file size limit at the Nth byte.
TEST(FullDisk, AFileSizeLimitAtAnyByteIsReportedAndKeepsTheOldFile)
{
#if defined(_WIN32)
    GTEST_SKIP() << "Windows has no file size limit of a process";
#else
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    struct rlimit saved {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // By default this signal ends the process when a write passes the limit. Ignored, it lets the
    // write fail with an error code that the writer can report.
    void (*previous)(int) = std::signal(SIGXFSZ, SIG_IGN);
    // 0 refuses the very first byte, while the larger limits let a beginning through, so the
    // failure comes with part of the file already written.
    const rlim_t limits[] = {0, 1, 100, 1000, 4096};
    for (const Writer& w : writers()) {
        SCOPED_TRACE(w.name);
        const QString path = dir.filePath(QStringLiteral("tabulka.") + QString::fromLatin1(w.name));
        for (rlim_t bytes : limits) {
            SCOPED_TRACE(bytes);
            putOld(path);
            // Starts from the saved limits so that only the soft one changes. Lowering the hard
            // limit could not be undone without privileges.
            struct rlimit limit = saved;
            limit.rlim_cur = bytes;
            ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
            const bool written = writeOver(w, dir.path(), "příliš velký");
            // Lifted before anything else is written: under a limit of 0 or 1 the next putOld
            // could not store its 37 bytes.
            setrlimit(RLIMIT_FSIZE, &saved);
            EXPECT_FALSE(written) << "every file here is larger than " << bytes << " bytes";
        }
        // The control run: the same writer in the same folder succeeds once the limit is gone, so
        // the limit was what caused the refusals above.
        putOld(path);
        EXPECT_TRUE(writeOver(w, dir.path(), "")) << "without a limit the file is written";
        QFile::remove(path);
    }
    std::signal(SIGXFSZ, previous);
#endif
}

// A read-only disk refuses the temporary file; the old file stays and the message is Czech.
TEST(FullDisk, AReadOnlyDiskIsSaidInCzech)
{
    SmallDisk disk(64);
    if (!disk.valid())
        GTEST_SKIP() << "no small file system can be mounted here (needs root): " << disk.why();
    // All old files are placed while the disk can still be written to. With several targets side
    // by side, writeOver's check for a single entry would not hold, so the loop below does its own
    // checks.
    for (const Writer& w : writers()) {
        SCOPED_TRACE(w.name);
        putOld(disk.filePath(QStringLiteral("tabulka.") + QString::fromLatin1(w.name)));
    }
#if !defined(_WIN32)
    // A remount changes the flags of the file system already mounted there and keeps its files, so
    // the old ones are still present to compare.
    ASSERT_EQ(::mount("tmpfs", QFile::encodeName(disk.path()).constData(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr), 0)
        << std::strerror(errno);
#endif
    for (const Writer& w : writers()) {
        SCOPED_TRACE(w.name);
        const QString path = disk.filePath(QStringLiteral("tabulka.") + QString::fromLatin1(w.name));
        try {
            w.write(path);
            // Does not end the test, so the old file is still compared and the remaining writers
            // still run.
            ADD_FAILURE() << "written on a read-only disk";
        } catch (const TabelkyError& e) {
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("disk je jen pro čtení"))) << e.what();
        }
        EXPECT_EQ(fileBytes(path), kOld);
    }
}

} // namespace
