// File names and the safety of writing: a failed export leaves nothing behind and keeps an
// existing file, and says what went wrong.

#include "ExportTestSupport.h"
#include "document/SafeFile.h"
#include "export/ImageWriter.h"
#include "pixels/Errors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QTemporaryDir>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#if !defined(_WIN32)
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/wait.h>
#endif

namespace {

// These tests check how an export picks its file name and how it behaves when writing fails. The
// lower half of the error path is tried by handing format writers a device that refuses data, the
// upper half by saving real files in a temporary folder under conditions the system rejects. Noise
// pictures make the output too big for the room given, so the failure comes in the middle of the
// data. After a failed save the tests look at the error text, the old file's bytes and the
// folder's listing.
const ExportFormat kFormats[] = {ExportFormat::Bmp, ExportFormat::Jpg, ExportFormat::Gif, ExportFormat::Png};

// An extension counts only if it is the format's own, after a dot, at the very end; case is
// ignored. So "abc.bmp" saved as PNG becomes "abc.bmp.png", "abc.jpeg" still gets ".jpg", and a
// ".png" in a folder's name does not count.
TEST(ExportFileName, AppendsTheExtensionOnlyWhenMissing)
{
    struct Case {
        const char* chosen;
        ExportFormat format;
        const char* written;
    };
    const Case cases[] = {
        {"abc", ExportFormat::Bmp, "abc.bmp"},
        {"abc.bmp", ExportFormat::Bmp, "abc.bmp"},
        {"abc.BMP", ExportFormat::Bmp, "abc.BMP"},
        {"abc.Bmp", ExportFormat::Bmp, "abc.Bmp"},
        {"abc.bmp", ExportFormat::Png, "abc.bmp.png"},
        {"abc.jpg", ExportFormat::Jpg, "abc.jpg"},
        {"abc.jpeg", ExportFormat::Jpg, "abc.jpeg.jpg"},
        {"abc.gif", ExportFormat::Gif, "abc.gif"},
        {"abc.PNG", ExportFormat::Png, "abc.PNG"},
        {"abcpng", ExportFormat::Png, "abcpng.png"},
        {"/tmp/sign.v2", ExportFormat::Gif, "/tmp/sign.v2.gif"},
        {"/tmp/tabulka.png/x", ExportFormat::Png, "/tmp/tabulka.png/x.png"},
        {"Výstraha", ExportFormat::Jpg, "Výstraha.jpg"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(exportFileName(QString::fromUtf8(c.chosen), c.format), QString::fromUtf8(c.written)) << c.chosen;
}

// A device that takes `capacity` bytes and then refuses, like a disk running full.
class FillingDevice : public QIODevice {
public:
    // The device opens itself because QIODevice refuses writes until it is open.
    explicit FillingDevice(qint64 capacity) : capacity_(capacity) { open(QIODevice::WriteOnly); }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    // A block is taken whole or not at all. With a capacity of 40 and 30 bytes taken, a block of
    // 20 would make 50, so it is refused and the count stays at 30.
    qint64 writeData(const char*, qint64 len) override
    {
        if (written_ + len > capacity_) {
            setErrorString(QStringLiteral("Disk je plný."));
            return -1;
        }
        written_ += len;
        return len;
    }

private:
    qint64 capacity_;
    qint64 written_ = 0;
};

// Noise: no format can pack it into a few kilobytes.
void fillNoise(Bitmap& image)
{
    // The fixed seed gives the same picture on each run, so a failure can be repeated.
    std::uint32_t seed = 12345;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            // The unsigned product wraps at 32 bits by design. Shifting by 8 leaves the upper 24
            // bits, which fit a colour and vary better than the low bits of such a generator.
            seed = seed * 1664525u + 1013904223u;
            image.setPixel(x, y, Color{seed >> 8});
        }
}

TEST(ImageWriterErrors, AFailingDeviceBecomesAnErrorWithItsText)
{
    Bitmap image(300, 200);
    fillNoise(image);
    // Capacity 0 fails on the first byte, the others after some output has gone through. The raw
    // pixels alone are 300 x 200 x 3 = 180000 bytes, far above 3000.
    for (ExportFormat format : kFormats)
        for (qint64 capacity : {0, 40, 3000}) {
            FillingDevice device(capacity);
            const auto writer = makeImageWriter(format, {});
            try {
                writer->write(image, device);
                ADD_FAILURE() << formatExtension(format).toStdString() << " after " << capacity << " bytes: no error";
            } catch (const ImageWriteError& e) {
                EXPECT_NE(std::string(e.what()).find("Disk je plný."), std::string::npos)
                    << formatExtension(format).toStdString() << " after " << capacity << ": " << e.what();
            }
        }
}

TEST(ImageWriterErrors, DevFullReportsTheSystemText)
{
#if defined(_WIN32)
    GTEST_SKIP() << "Windows has no /dev/full (the full disk is tested by the Windows writer's own tests)";
#endif
    QFile full(QStringLiteral("/dev/full"));
    if (!full.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        GTEST_SKIP() << "/dev/full is not available here";
    full.close();
    Bitmap image(64, 64);
    fillPattern(image);
    for (ExportFormat format : kFormats) {
        QFile device(QStringLiteral("/dev/full"));
        ASSERT_TRUE(device.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        try {
            makeImageWriter(format, {})->write(image, device);
            ADD_FAILURE() << formatExtension(format).toStdString() << ": no error";
        } catch (const ImageWriteError& e) {
            EXPECT_NE(std::string(e.what()).find("No space left on device"), std::string::npos) << e.what();
        }
    }
}

TEST(ImageWriterErrors, ImagesTheFormatCannotHoldAreRefused)
{
    Bitmap empty;
    Bitmap tooWide(70000, 1); // JPEG's sides end at 65500, GIF's at 65535
    for (ExportFormat format : kFormats) {
        // With a gigabyte of room the device cannot be the cause of the error, so the exception
        // must come from the picture's size.
        FillingDevice device(1 << 30);
        EXPECT_THROW(makeImageWriter(format, {})->write(empty, device), ImageWriteError);
    }
    for (ExportFormat format : {ExportFormat::Jpg, ExportFormat::Gif}) {
        FillingDevice device(1 << 30);
        EXPECT_THROW(makeImageWriter(format, {})->write(tooWide, device), ImageWriteError);
    }
}

class SafeWriteTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        image = std::make_unique<Bitmap>(400, 400);
        fillNoise(*image); // every format needs well over the size limit below
    }

    // Hidden and system files are listed too, or a leftover temporary file with a dot name would
    // go unnoticed.
    QStringList entries() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System); }

    QTemporaryDir dir;
    std::unique_ptr<Bitmap> image;
};

TEST_F(SafeWriteTest, AFileThatRunsOutOfRoomKeepsTheOldOneAndLeavesNoPartialFile)
{
#if defined(_WIN32)
    GTEST_SKIP() << "Windows has no file size limit of a process (the full disk is tested by the "
                    "Windows writer's own tests)";
#else
    // A file size limit makes the system refuse the writes past 32 KB, as a full disk does.
    const QByteArray old("the previous export");
    struct rlimit saved {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    void (*previous)(int) = std::signal(SIGXFSZ, SIG_IGN);
    for (ExportFormat format : kFormats) {
        const QString path = dir.filePath(QStringLiteral("tabulka") + formatExtension(format));
        writeFile(path, old);
        struct rlimit limit = saved;
        limit.rlim_cur = 32 * 1024;
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
        std::string message;
        try {
            writeImageFile(*image, format, path, {});
        } catch (const ImageWriteError& e) {
            message = e.what();
        }
        setrlimit(RLIMIT_FSIZE, &saved);
        EXPECT_NE(message.find(QDir::toNativeSeparators(path).toStdString()), std::string::npos) << message;
        EXPECT_NE(message.find("File too large"), std::string::npos) << message;
        EXPECT_EQ(fileBytes(path), old) << formatExtension(format).toStdString();
    }
    std::signal(SIGXFSZ, previous);
    EXPECT_EQ(entries().size(), 4) << entries().join(QLatin1Char(' ')).toStdString();
#endif
}

TEST_F(SafeWriteTest, ASuccessfulWriteReplacesTheOldFileWhole)
{
    const QString path = dir.filePath(QStringLiteral("tabulka.bmp"));
    writeFile(path, QByteArray(5'000'000, 'x')); // longer than the new file: nothing of it may remain
    writeImageFile(*image, ExportFormat::Bmp, path, {});
    const QByteArray d = fileBytes(path);
    // A 54-byte header and 400 rows of 400 x 3 = 1200 bytes, which need no padding as 1200 divides
    // by 4: 480054 bytes.
    EXPECT_EQ(d.size(), 54 + 400 * 1200);
    EXPECT_TRUE(d.startsWith("BM"));
    EXPECT_EQ(entries(), QStringList{QStringLiteral("tabulka.bmp")});
}

TEST_F(SafeWriteTest, AnImageTheWriterRefusesLeavesTheFolderAsItWas)
{
    const QString path = dir.filePath(QStringLiteral("tabulka.jpg"));
    writeFile(path, "old");
    Bitmap tooWide(70000, 1);
    EXPECT_THROW(writeImageFile(tooWide, ExportFormat::Jpg, path, {}), ImageWriteError);
    EXPECT_EQ(fileBytes(path), QByteArray("old"));
    EXPECT_EQ(entries(), QStringList{QStringLiteral("tabulka.jpg")});
    // The same refusal under a name not yet in use must not create the file.
    EXPECT_THROW(writeImageFile(tooWide, ExportFormat::Jpg, dir.filePath(QStringLiteral("new.jpg")), {}),
                 ImageWriteError);
    EXPECT_EQ(entries(), QStringList{QStringLiteral("tabulka.jpg")});
}

// Writing into a folder the user may not write to. Root may write anywhere, so then the attempt
// runs in a child process that has given up root first.
TEST_F(SafeWriteTest, AReadOnlyFolderIsReportedAndStaysEmpty)
{
#if defined(_WIN32)
    GTEST_SKIP() << "a folder's read-only mark does not stop writes on Windows (a read-only file is "
                    "tested by the Windows writer's own tests)";
#else
    const QString folder = dir.filePath(QStringLiteral("ro"));
    ASSERT_TRUE(QDir().mkdir(folder));
    ASSERT_EQ(chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
    ASSERT_EQ(chmod(QFile::encodeName(folder).constData(), 0555), 0);
    const QString path = folder + QStringLiteral("/tabulka.png");

    auto attempt = [&]() -> std::string {
        try {
            writeImageFile(*image, ExportFormat::Png, path, {});
        } catch (const ImageWriteError& e) {
            return e.what();
        }
        return {};
    };
    auto judge = [&](const std::string& message) {
        return message.find("nelze uložit") != std::string::npos &&
               message.find(QDir::toNativeSeparators(path).toStdString()) != std::string::npos &&
               message.find("Permission denied") != std::string::npos;
    };
    if (geteuid() != 0) {
        const std::string message = attempt();
        EXPECT_TRUE(judge(message)) << message;
    } else {
        const pid_t child = fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            if (setgid(65534) != 0 || setuid(65534) != 0)
                _exit(3);
            const std::string message = attempt();
            if (!judge(message)) {
                fprintf(stderr, "message: %s\n", message.c_str());
                _exit(1);
            }
            _exit(0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << "1: wrong or no error, 3: could not give up root";
    }
    EXPECT_TRUE(QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System).isEmpty());
    chmod(QFile::encodeName(folder).constData(), 0755);
#endif
}

// A file the user may not change, in a folder they may write to: the file is the cause, not the
// folder, and the file stays as it was.
TEST_F(SafeWriteTest, AReadOnlyFileIsBlamedNotItsFolder)
{
    const QString folder = dir.filePath(QStringLiteral("rw"));
    ASSERT_TRUE(QDir().mkdir(folder));
    ASSERT_EQ(chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
    ASSERT_EQ(chmod(QFile::encodeName(folder).constData(), 0777), 0);
    const QString path = folder + QStringLiteral("/tabulka.png");
    writeFile(path, "old");
    ASSERT_EQ(chmod(QFile::encodeName(path).constData(), 0444), 0);
    auto judge = [&]() -> bool {
        try {
            writeImageFile(*image, ExportFormat::Png, path, {});
        } catch (const ImageWriteError& e) {
            const std::string message = e.what();
            if (message.find("soubor je jen pro čtení") != std::string::npos &&
                message.find("složky") == std::string::npos)
                return true;
            fprintf(stderr, "message: %s\n", message.c_str());
        }
        return false;
    };
#if defined(_WIN32)
    // The mode is the file's read-only attribute there, which holds for every user.
    EXPECT_TRUE(judge());
#else
    if (geteuid() != 0) {
        EXPECT_TRUE(judge());
    } else {
        const pid_t child = fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            if (setgid(65534) != 0 || setuid(65534) != 0)
                _exit(3);
            _exit(judge() ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << "1: wrong or no error, 3: could not give up root";
    }
#endif
    EXPECT_EQ(fileBytes(path), QByteArray("old"));
}

TEST(SafeWrite, EveryReasonIsASentenceWithItsFullStop)
{
#if defined(_WIN32)
    // Windows' own error numbers: disk full, write-protected, access denied, in use, too long,
    // and one the table does not know.
    const int noSpace = 112;
    const int errors[] = {noSpace, 19, 5, 32, 206, 1234};
#else
    const int noSpace = ENOSPC;
    const int errors[] = {ENOSPC, EDQUOT, EROFS, EACCES, EIO, ENXIO};
#endif
    for (const int error : errors) {
        const QString reason = writeFailureReason(error);
        EXPECT_TRUE(reason.endsWith(QLatin1Char('.'))) << reason.toStdString();
        EXPECT_FALSE(reason.contains(QStringLiteral(". ("))) << reason.toStdString();
        EXPECT_FALSE(reason.contains(QStringLiteral(".."))) << reason.toStdString();
    }
    EXPECT_TRUE(writeFailureReason(noSpace).startsWith(QStringLiteral("na disku není dost místa")));
}

} // namespace

namespace {

// The temporary files a killed write leaves beside its target go at the next write of that
// target: only files of the writer's own names, and none that a living writer holds.
TEST(SafeWriteLeftovers, TheNextWriteRemovesWhatAKilledWriteLeft)
{
#if defined(_WIN32)
    GTEST_SKIP() << "a living writer's lock and a pipe of a temporary file's name are Linux's here";
#else
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("znacka.bmp"));
    const auto at = [&](const char* name) { return dir.filePath(QString::fromUtf8(name)); };
    const char* left[] = {".znacka.bmp.3k2jd81x9q0a.tmp", ".znacka.bmp.z.tmp"};
    const char* kept[] = {
        ".znacka.bmp.ABC.tmp",         // not a name the writer makes
        ".znacka.bmp.tmp",             // no random part
        ".jina.bmp.3k2jd81x9q0a.tmp",  // another target's, left for its own next write
        "znacka.bmp.3k2jd81x9q0a.tmp", // not hidden
    };
    for (const char* name : left)
        writeFile(at(name), QByteArray(4096, 'x'));
    for (const char* name : kept)
        writeFile(at(name), "x");
    // One held by a write that is still going on.
    const QByteArray living = QFile::encodeName(at(".znacka.bmp.living1.tmp"));
    writeFile(at(".znacka.bmp.living1.tmp"), "x");
    const int held = ::open(living.constData(), O_RDONLY);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);
    // A pipe of such a name is no file of the writer's, and is neither opened nor removed.
    ASSERT_EQ(mkfifo(QFile::encodeName(at(".znacka.bmp.pipe1.tmp")).constData(), 0644), 0);

    writeFileSafely(target, [](QIODevice& device) { ASSERT_EQ(device.write("BM"), 2); });

    ::close(held);
    EXPECT_EQ(fileBytes(target), QByteArray("BM"));
    for (const char* name : left)
        EXPECT_FALSE(QFileInfo::exists(at(name))) << name;
    for (const char* name : kept)
        EXPECT_TRUE(QFileInfo::exists(at(name))) << name;
    EXPECT_TRUE(QFileInfo::exists(at(".znacka.bmp.living1.tmp"))) << "a living writer's file stays";
    EXPECT_TRUE(QFileInfo::exists(at(".znacka.bmp.pipe1.tmp")));

    // At a start the recovery folder is cleared of all of them, whatever their target.
    removeLeftTemporaries(dir.path());
    EXPECT_FALSE(QFileInfo::exists(at(".jina.bmp.3k2jd81x9q0a.tmp")));
    EXPECT_FALSE(QFileInfo::exists(at(".znacka.bmp.living1.tmp")));
    EXPECT_TRUE(QFileInfo::exists(at(".znacka.bmp.ABC.tmp")));
    EXPECT_TRUE(QFileInfo::exists(at("znacka.bmp.3k2jd81x9q0a.tmp")));
#endif
}

} // namespace
