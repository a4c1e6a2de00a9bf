// Where the program finds its pictures and guide: beside it, or as an installed program.
#include "app/Locations.h"
#include "support/Files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>

#if !defined(_WIN32)
#include <sys/resource.h>
#endif

namespace {

QStringList entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

// An installed tree: <root>/bin holds the program, <root>/share/tabelky the shipped files; the
// user's data folder is <root>/home-data.
class InstalledTree : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());
        QDir(root.path()).mkpath(QStringLiteral("bin"));
        // The installed program file is itself named "tabelky".
        writeFile(program() + QStringLiteral("/tabelky"), "program");
        writeFile(shipped() + QStringLiteral("/zakaz.png"), "png bytes");
        writeFile(shipped() + QStringLiteral("/ohen.bmp"), "bmp bytes");
        QFile::setPermissions(shipped() + QStringLiteral("/ohen.bmp"), QFileDevice::ReadOwner | QFileDevice::ReadOther);
        QDir(shipped()).mkdir(QStringLiteral("not-a-picture"));
    }
    QString program() const { return root.filePath(QStringLiteral("bin")); }
    QString shipped() const { return root.filePath(QStringLiteral("share/tabelky/tabelky")); }
    QString dataHome() const { return root.filePath(QStringLiteral("home-data")); }
    QString own() const { return dataHome() + QStringLiteral("/tabelky/tabelky"); }

    QTemporaryDir root;
};

TEST_F(InstalledTree, FirstStartMakesTheUsersFolderFromTheShippedPictograms)
{
    EXPECT_EQ(QDir::cleanPath(installedDataFolder(program())), root.filePath(QStringLiteral("share/tabelky")));
    EXPECT_EQ(userPictureFolder(dataHome()), own());

    const PictureFolderLocation first = locatePictureFolder(program(), dataHome());
    EXPECT_EQ(first.path, own());
    EXPECT_EQ(first.error, QString());
    EXPECT_EQ(entries(own()), (QStringList{QStringLiteral("ohen.bmp"), QStringLiteral("zakaz.png")}))
        << "the pictures, no folders";
    EXPECT_EQ(fileBytes(own() + QStringLiteral("/zakaz.png")), QByteArray("png bytes"));
    EXPECT_EQ(entries(dataHome() + QStringLiteral("/tabelky")), QStringList{QStringLiteral("tabelky")})
        << "nothing of the copy is left beside the folder";
    // The user's copies are theirs to change (bits, not access: the tests may run as root).
    EXPECT_TRUE(QFileInfo(own() + QStringLiteral("/ohen.bmp")).permissions() & QFileDevice::WriteOwner);
    EXPECT_TRUE(QFileInfo(own()).permissions() & QFileDevice::WriteOwner);
    EXPECT_TRUE(QFileInfo(own()).permissions() & QFileDevice::ReadOther) << "a folder like the user's others";

    // Later starts take the folder as the user left it: a picture removed stays removed, one
    // added is kept.
    ASSERT_TRUE(QFile::remove(own() + QStringLiteral("/zakaz.png")));
    writeFile(own() + QStringLiteral("/vlastni.png"), "mine");
    const PictureFolderLocation later = locatePictureFolder(program(), dataHome());
    EXPECT_EQ(later.path, own());
    EXPECT_EQ(later.error, QString());
    EXPECT_EQ(entries(own()), (QStringList{QStringLiteral("ohen.bmp"), QStringLiteral("vlastni.png")}));
}

// The copy goes through the program's safe writer: a write that fails says why, as every other
// file the program writes does, and leaves no folder that later starts would take as complete.
TEST_F(InstalledTree, AFirstStartThatCannotWriteTheCopySaysWhyAndLeavesNoFolder)
{
#if defined(_WIN32)
    GTEST_SKIP() << "Windows has no file size limit of a process";
#else
    writeFile(shipped() + QStringLiteral("/velky.png"), QByteArray(5000, 'p'));
    struct rlimit saved {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    void (*previous)(int) = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit limit = saved;
    limit.rlim_cur = 1000; // the two small pictures fit, the large one does not
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
    const PictureFolderLocation failed = locatePictureFolder(program(), dataHome());
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);

    EXPECT_TRUE(failed.error.contains(QStringLiteral("velky.png"))) << failed.error.toStdString();
    EXPECT_TRUE(failed.error.contains(QStringLiteral("příliš velký"))) << "says why: " << failed.error.toStdString();
    EXPECT_FALSE(QFileInfo::exists(own()));
    EXPECT_EQ(entries(dataHome() + QStringLiteral("/tabelky")), QStringList()) << "nothing of the copy is left";

    // The next start, with room, makes the whole folder.
    const PictureFolderLocation next = locatePictureFolder(program(), dataHome());
    EXPECT_EQ(next.error, QString());
    EXPECT_EQ(fileBytes(own() + QStringLiteral("/velky.png")), QByteArray(5000, 'p'));
#endif
}

TEST_F(InstalledTree, AFolderBesideTheProgramComesFirst)
{
    QDir(root.path()).mkpath(QStringLiteral("portable/tabelky"));
    const QString portable = root.filePath(QStringLiteral("portable"));
    const PictureFolderLocation location = locatePictureFolder(portable, dataHome());
    EXPECT_EQ(QDir::cleanPath(location.path), portable + QStringLiteral("/tabelky"));
    EXPECT_EQ(location.error, QString());
    EXPECT_FALSE(QFileInfo::exists(dataHome())) << "the user's data folder is not touched";
}

TEST_F(InstalledTree, NoFolderFoundOrMadeIsReported)
{
    // Nothing shipped: nothing is made, and the message names both places.
    QTemporaryDir bare;
    const PictureFolderLocation nothing = locatePictureFolder(bare.path(), dataHome());
    EXPECT_TRUE(nothing.error.contains(QDir::toNativeSeparators(bare.filePath(QStringLiteral("tabelky")))))
        << nothing.error.toStdString();
    EXPECT_FALSE(QFileInfo::exists(dataHome()));

    // A file where the user's folder would go.
    writeFile(dataHome() + QStringLiteral("/tabelky"), "in the way");
    const PictureFolderLocation blocked = locatePictureFolder(program(), dataHome());
    EXPECT_FALSE(blocked.error.isEmpty());
    EXPECT_TRUE(blocked.error.contains(QStringLiteral("nelze"))) << blocked.error.toStdString();
    EXPECT_EQ(fileBytes(dataHome() + QStringLiteral("/tabelky")), QByteArray("in the way"));

    // No data folder at all (no home).
    EXPECT_FALSE(locatePictureFolder(program(), QString()).error.isEmpty());
}

TEST_F(InstalledTree, TheGuideBesideTheProgramElseTheInstalledOne)
{
    const QString installed = root.filePath(QStringLiteral("share/tabelky/doc/index.html"));
    EXPECT_EQ(userGuideFile(program()), program() + QStringLiteral("/doc/index.html")) << "none at all";
    writeFile(installed, "<html>");
    EXPECT_EQ(QDir::cleanPath(userGuideFile(program())), installed);
    writeFile(program() + QStringLiteral("/doc/index.html"), "<html>");
    EXPECT_EQ(userGuideFile(program()), program() + QStringLiteral("/doc/index.html"));
}

} // namespace
