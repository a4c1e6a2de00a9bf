// The safe writer on Windows: a file another program holds, a read-only file and a path past the
// system's limit are refused with their Czech reason, and the old file stays whole; a name with
// Czech letters is written through the wide calls. On Linux these reasons do not arise.

#include "document/SafeFile.h"
#include "pixels/Errors.h"
#include "support/Files.h"

#include <QDir>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <string>

#if defined(_WIN32)
#include <windows.h>
#endif

namespace {

#if defined(_WIN32)
const wchar_t* wide(const QString& path) { return reinterpret_cast<const wchar_t*>(path.utf16()); }

// Writes `data` to `path` the one way the program does; the Czech message, empty when it worked.
std::string writeSafely(const QString& path, const QByteArray& data)
{
    try {
        writeFileSafely(path, [&](QIODevice& device) {
            if (device.write(data) != data.size())
                throw ImageWriteError(device.errorString());
        });
    } catch (const ImageWriteError& e) {
        return e.what();
    }
    return {};
}

QStringList entries(const QTemporaryDir& dir)
{
    return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System);
}
#endif

TEST(SafeWriteWindows, RefusalsAreSaidInCzechAndKeepTheOldFile)
{
#if !defined(_WIN32)
    GTEST_SKIP() << "Windows' own refusals (a file held by another program, the read-only mark)";
#else
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = QDir::toNativeSeparators(dir.filePath(QStringLiteral("tabulka.png")));
    writeFile(path, "old");

    struct Case {
        const char* what;
        std::function<HANDLE()> hold; // what stands in the way while the writer runs
        const char* reason;
    };
    const Case cases[] = {
        {"held open by another program",
         [&] {
             return CreateFileW(wide(path), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
         },
         "soubor používá jiný program"},
        {"read-only",
         [&] {
             SetFileAttributesW(wide(path), FILE_ATTRIBUTE_READONLY);
             return INVALID_HANDLE_VALUE;
         },
         "soubor je jen pro čtení"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const HANDLE held = c.hold();
        const std::string message = writeSafely(path, "new");
        if (held != INVALID_HANDLE_VALUE)
            CloseHandle(held);
        SetFileAttributesW(wide(path), FILE_ATTRIBUTE_NORMAL);
        EXPECT_NE(message.find(c.reason), std::string::npos) << message;
        EXPECT_NE(message.find(path.toStdString()), std::string::npos) << message;
        EXPECT_EQ(fileBytes(path), QByteArray("old"));
        EXPECT_EQ(entries(dir), QStringList{QStringLiteral("tabulka.png")});
    }
    // Once the other program lets go, the same write replaces the file whole.
    EXPECT_EQ(writeSafely(path, "new"), "");
    EXPECT_EQ(fileBytes(path), QByteArray("new"));
    EXPECT_EQ(entries(dir), QStringList{QStringLiteral("tabulka.png")});
#endif
}

TEST(SafeWriteWindows, CzechNamesAreWrittenAndTooLongPathsSaidInCzech)
{
#if !defined(_WIN32)
    GTEST_SKIP() << "Windows' wide names and its path limit";
#else
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString czech = dir.filePath(QStringLiteral("Žluťoučký kůň.png"));
    EXPECT_EQ(writeSafely(czech, "kůň"), "");
    EXPECT_EQ(fileBytes(czech), QByteArray("kůň"));
    EXPECT_EQ(writeSafely(czech, "kůň 2"), "");
    EXPECT_EQ(fileBytes(czech), QByteArray("kůň 2"));
    EXPECT_EQ(entries(dir), QStringList{QStringLiteral("Žluťoučký kůň.png")});

    // Past MAX_PATH (260 characters) Windows refuses the name before anything is written.
    const QString tooLong = dir.filePath(QString(300, QLatin1Char('a')) + QStringLiteral(".png"));
    const std::string message = writeSafely(tooLong, "x");
    EXPECT_TRUE(message.find("příliš dlouh") != std::string::npos) << message;
    EXPECT_EQ(entries(dir), QStringList{QStringLiteral("Žluťoučký kůň.png")});
#endif
}

TEST(SafeWriteWindows, EveryWindowsReasonIsCzech)
{
#if !defined(_WIN32)
    GTEST_SKIP() << "Windows' error numbers";
#else
    struct Case {
        DWORD error;
        const char* reason;
    };
    const Case cases[] = {
        {ERROR_DISK_FULL, "na disku není dost místa"},
        {ERROR_HANDLE_DISK_FULL, "na disku není dost místa"},
        {ERROR_ACCESS_DENIED, "nemáte oprávnění zapisovat"},
        {ERROR_SHARING_VIOLATION, "soubor používá jiný program"},
        {ERROR_LOCK_VIOLATION, "soubor používá jiný program"},
        {ERROR_FILENAME_EXCED_RANGE, "cesta k souboru je příliš dlouhá"},
        {ERROR_WRITE_PROTECT, "disk je jen pro čtení"},
    };
    for (const Case& c : cases) {
        const std::string reason = writeFailureReason(static_cast<int>(c.error)).toStdString();
        EXPECT_NE(reason.find(c.reason), std::string::npos) << c.error << ": " << reason;
        // The system's own words follow in brackets, and the sentence ends.
        EXPECT_NE(reason.find(" ("), std::string::npos) << reason;
        EXPECT_EQ(reason.substr(reason.size() - 2), ").") << reason;
    }
#endif
}

} // namespace
