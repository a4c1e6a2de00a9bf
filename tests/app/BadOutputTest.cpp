// Exports to targets that cannot take a file, through the window's save button: each ends in a
// Czech message, leaves no partial or temporary file, and keeps what was there.
#include "FileSystemTraps.h"
#include "WindowFixture.h"

#include "document/SignFile.h"
#include "support/Files.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPushButton>
#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <functional>
#include <optional>
#include <sys/stat.h>
#include <thread>
#if !defined(_WIN32)
#include <poll.h>
#include <sys/mount.h>
#include <sys/sysmacros.h>
#endif
#include <unistd.h>
#include <vector>

namespace {

// Everything in a folder, hidden and special files too, with each file's bytes: a failed export
// must leave this exactly as it was.
QMap<QString, QByteArray> folderContents(const QString& folder)
{
    QMap<QString, QByteArray> contents;
    const QDir dir(folder);
    for (const QFileInfo& info :
         dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
        contents.insert(info.fileName(), info.isFile() ? fileBytes(info.filePath()) : QByteArray("<not a file>"));
    return contents;
}

class BadOutputTest : public WindowTest {
protected:
    void SetUp() override
    {
        openWindowWithWidePictureAndText();
        chooseRow(0);
        ASSERT_EQ(form->PictureBitmap->width(), 246);
        // Others may enter the folders, so only the modes set below decide who writes where
        // (the export reads the picture again, also as another user).
        ASSERT_EQ(chmod(encoded(outDir.path()).constData(), 0755), 0);
        ASSERT_EQ(chmod(encoded(pictures.path()).constData(), 0755), 0);
        out = outDir.path() + QLatin1Char('/');
    }

    // Exports under the chosen name.
    void exportAs(const QString& name)
    {
        dialogs->saveNames.push_back(name);
        QTest::mouseClick(form->Button2, Qt::LeftButton);
    }

    // One Czech error naming the file, nothing more.
    void expectError(const QString& target, const char* piece)
    {
        ASSERT_EQ(dialogs->errors.size(), 1);
        const QString message = dialogs->errors.front();
        EXPECT_TRUE(message.contains(QStringLiteral("nelze uložit"))) << message.toStdString();
        EXPECT_TRUE(message.contains(QString::fromUtf8(piece))) << message.toStdString();
        EXPECT_TRUE(message.contains(QDir::toNativeSeparators(target))) << message.toStdString();
        dialogs->errors.clear();
    }

    QTemporaryDir outDir;
    QString out;
};

// Holds a pipe open for reading and drains whatever is written into it. An export that opened
// the pipe for writing would otherwise wait in open() for ever for a reader; with this one it goes
// on, ends, and the bytes show what it did.
#if defined(_WIN32)
// Windows has no named pipes among a folder's files.
class PipeDrain {
public:
    explicit PipeDrain(const QByteArray&) {}
    bool holds() const { return false; }
    long long bytes() const { return 0; }
};
#else
class PipeDrain {
public:
    explicit PipeDrain(const QByteArray& path) : path_(path), fd_(::open(path.constData(), O_RDONLY | O_NONBLOCK))
    {
        if (fd_ >= 0 && ::pipe(stop_) == 0)
            thread_ = std::thread([this] { drain(); });
    }
    ~PipeDrain()
    {
        if (thread_.joinable()) {
            const char c = 0;
            [[maybe_unused]] const ssize_t told = ::write(stop_[1], &c, 1);
            thread_.join();
            ::close(stop_[0]);
            ::close(stop_[1]);
        }
        if (fd_ >= 0)
            ::close(fd_);
    }
    PipeDrain(const PipeDrain&) = delete;
    PipeDrain& operator=(const PipeDrain&) = delete;

    bool holds() const { return thread_.joinable(); }
    long long bytes() const { return bytes_; }

private:
    void drain()
    {
        std::vector<char> buffer(65536);
        for (;;) {
            pollfd fds[2] = {{fd_, POLLIN, 0}, {stop_[0], POLLIN, 0}};
            if (::poll(fds, 2, -1) < 0) {
                if (errno == EINTR)
                    continue;
                return;
            }
            if (fds[1].revents != 0)
                return;
            if (fds[0].revents == 0)
                continue;
            const ssize_t n = ::read(fd_, buffer.data(), buffer.size());
            if (n > 0) {
                bytes_ += n;
            } else if (n == 0) {
                // A writer came and went: open afresh, ready for the next one.
                ::close(fd_);
                fd_ = ::open(path_.constData(), O_RDONLY | O_NONBLOCK);
                if (fd_ < 0)
                    return;
            }
        }
    }

    QByteArray path_;
    int fd_;
    int stop_[2] = {-1, -1};
    std::atomic<long long> bytes_{0};
    std::thread thread_;
};
#endif

struct TargetCase {
    const char* name;
    // Makes the trouble in the folder; gives the name chosen in the dialog, or nothing to skip.
    std::function<std::optional<QString>(const QString& out)> prepare;
    const char* written; // the file the export tries, below the folder
    bool asNobody;
    const char* message; // a piece of the Czech message, UTF-8
};

const TargetCase kTargetCases[] = {
    {"under_a_regular_file",
     [](const QString& out) -> std::optional<QString> {
         writeFile(out + QStringLiteral("soubor.txt"), "text, no folder");
         return out + QStringLiteral("soubor.txt/tabulka");
     },
     "soubor.txt/tabulka.bmp", false, "není složka"},
    {"missing_folder",
     [](const QString& out) -> std::optional<QString> { return out + QStringLiteral("chybí/tabulka"); },
     "chybí/tabulka.bmp", false, "neexistuje"},
    {"folder_of_the_name",
     [](const QString& out) -> std::optional<QString> {
         QDir(out).mkdir(QStringLiteral("složka.bmp"));
         return out + QStringLiteral("složka");
     },
     "složka.bmp", false, "nese složka"},
    {"read_only_folder",
     [](const QString& out) -> std::optional<QString> {
         QDir(out).mkdir(QStringLiteral("jen ke čtení"));
         chmod(encoded(out + QStringLiteral("jen ke čtení")).constData(), 0555);
         return out + QStringLiteral("jen ke čtení/tabulka");
     },
     "jen ke čtení/tabulka.bmp", true, "oprávnění"},
    // The full device: a node of its own in the folder, so a wrong turn cannot replace the
    // machine's /dev/full. Without root, a link to /dev/full does, as nobody may replace it.
    {"full_device",
     [](const QString& out) -> std::optional<QString> {
#if defined(_WIN32)
         static_cast<void>(out);
         return std::nullopt; // Windows makes no device nodes in a folder
#else
         const QByteArray node = encoded(out + QStringLiteral("plný.bmp"));
         if (mknod(node.constData(), S_IFCHR | 0666, makedev(1, 7)) != 0 &&
             (geteuid() == 0 || symlink("/dev/full", node.constData()) != 0))
             return std::nullopt;
         return out + QStringLiteral("plný");
#endif
     },
     "plný.bmp", false, "není obyčejný soubor"},
    // Opening a pipe for writing waits for a reader that never comes.
    {"pipe",
     [](const QString& out) -> std::optional<QString> {
         if (!makePipe(out + QStringLiteral("roura.bmp"), 0644))
             return std::nullopt;
         return out + QStringLiteral("roura");
     },
     "roura.bmp", false, "není obyčejný soubor"},
};

void PrintTo(const TargetCase& c, std::ostream* os) { *os << c.name; }

class BadTarget : public BadOutputTest, public ::testing::WithParamInterface<TargetCase> {};

TEST_P(BadTarget, IsReportedAndLeavesTheFolderAsItWas)
{
    const TargetCase& c = GetParam();
    const std::optional<QString> chosen = c.prepare(out);
    if (!chosen)
        GTEST_SKIP() << "this machine cannot make the target";
    const auto before = folderContents(out);
    const QFileInfo targetBefore(out + QString::fromUtf8(c.written));

    std::optional<AsNobody> nobody;
    if (c.asNobody) {
        nobody.emplace();
        if (!nobody->holds())
            GTEST_SKIP() << "the file system identity cannot be changed here, and root writes anywhere";
    }
    std::optional<PipeDrain> drain;
    struct stat target {};
    if (::stat(encoded(out + QString::fromUtf8(c.written)).constData(), &target) == 0 && S_ISFIFO(target.st_mode)) {
        drain.emplace(encoded(out + QString::fromUtf8(c.written)));
        ASSERT_TRUE(drain->holds());
    }
    dialogs->replaceAnswers.push_back(true); // should anything ask, the answer is yes
    exportAs(*chosen);
    nobody.reset();

    if (drain) {
        EXPECT_EQ(drain->bytes(), 0) << "the export wrote into the pipe";
    }
    expectError(out + QString::fromUtf8(c.written), c.message);
    EXPECT_TRUE(dialogs->replaceQuestions.isEmpty()) << "nothing there can be replaced by a picture";
    EXPECT_EQ(folderContents(out), before);
    const QFileInfo targetAfter(out + QString::fromUtf8(c.written));
    EXPECT_EQ(targetAfter.exists(), targetBefore.exists());
    EXPECT_EQ(targetAfter.isFile(), targetBefore.isFile());
    EXPECT_EQ(targetAfter.isDir(), targetBefore.isDir());
    // The window goes on: the same sign goes to a good name.
    exportAs(out + QStringLiteral("dobrá"));
    EXPECT_TRUE(dialogs->errors.isEmpty()) << dialogs->errors.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(QImage(out + QStringLiteral("dobrá.bmp")).size(), QSize(500, 705));
    chmod(encoded(out + QStringLiteral("jen ke čtení")).constData(), 0755);
}

INSTANTIATE_TEST_SUITE_P(Cases, BadTarget, ::testing::ValuesIn(kTargetCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A really full disk: a small memory file system, filled to the last block.
class FullDiskTest : public BadOutputTest {
protected:
    void SetUp() override
    {
        BadOutputTest::SetUp();
        disk = out + QStringLiteral("malý disk");
        ASSERT_TRUE(QDir(out).mkdir(QStringLiteral("malý disk")));
#if defined(_WIN32)
        GTEST_SKIP() << "Windows has no memory file system to mount";
#else
        if (mount("tmpfs", encoded(disk).constData(), "tmpfs", 0, "size=64k,mode=0755") != 0)
            GTEST_SKIP() << "no small file system can be mounted here (needs root): " << strerror(errno);
        mounted = true;
#endif
    }
    void TearDown() override
    {
#if !defined(_WIN32)
        if (mounted)
            umount2(encoded(disk).constData(), MNT_DETACH);
#endif
    }
    // The rest of the disk taken, so that even a small file cannot fit.
    static void fill(const QString& folder)
    {
        QFile filler(folder + QStringLiteral("výplň"));
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const QByteArray block(1024, 'f');
        while (filler.write(block) == block.size()) {
        }
    }
    QString disk;
    bool mounted = false;
};

TEST_F(FullDiskTest, KeepsTheOldFileAndLeavesNoPartOfTheNewOne)
{
    const QString folder = disk + QLatin1Char('/');
    const char* const extensions[] = {".bmp", ".jpg", ".gif", ".png", ".pdf", ".svg"};
    for (const char* extension : extensions)
        writeFile(folder + QStringLiteral("tabulka") + QString::fromLatin1(extension), "the previous export");
    fill(folder);
    const auto before = folderContents(folder);

    for (int format = 0; format < 6; ++format) {
        SCOPED_TRACE(extensions[format]);
        chooseItem(form->ComboBox2, format);
        for (const QString& name : {QStringLiteral("tabulka"), QStringLiteral("nová tabulka")}) {
            dialogs->replaceAnswers.push_back(true);
            exportAs(folder + name);
            expectError(folder + name + QString::fromLatin1(extensions[format]), "na disku není dost místa");
            EXPECT_EQ(folderContents(folder), before);
        }
    }
    EXPECT_EQ(dialogs->replaceQuestions.size(), 6) << "asked for each existing file";
}

// Saving the sign on a full disk: a Czech message, the sign still unsaved, a sign file saved there
// before kept whole; with room again, the same save goes through.
TEST_F(FullDiskTest, ASignFileThatDoesNotFitIsReportedAndTheSignStaysUnsaved)
{
    const QString folder = disk + QLatin1Char('/');
    const QString path = folder + QStringLiteral("značka.tabelka");
    dialogs->saveNames.push_back(path);
    QTest::keyClick(form->memo, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_TRUE(dialogs->errors.isEmpty()) << dialogs->errors.join(QLatin1Char('|')).toStdString();
    const QByteArray saved = fileBytes(path);
    ASSERT_FALSE(saved.isEmpty());

    typeInto(form->memo, QStringLiteral(" a další"));
    ASSERT_TRUE(form->windowTitle().endsWith(QLatin1Char('*')));
    fill(folder);
    const auto before = folderContents(folder);
    QTest::keyClick(form->memo, Qt::Key_S, Qt::ControlModifier); // over the good file
    expectError(path, "na disku není dost místa");
    EXPECT_EQ(fileBytes(path), saved) << "the sign file saved before is kept whole";
    EXPECT_EQ(folderContents(folder), before);
    EXPECT_TRUE(form->windowTitle().endsWith(QLatin1Char('*'))) << "the sign is not marked as saved";

    dialogs->saveNames.push_back(folder + QStringLiteral("nová"));
    QTest::keyClick(form->memo, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    expectError(folder + QStringLiteral("nová.tabelka"), "na disku není dost místa");
    EXPECT_EQ(folderContents(folder), before);

    QFile::remove(folder + QStringLiteral("výplň"));
    QTest::keyClick(form->memo, Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(dialogs->errors.isEmpty()) << dialogs->errors.join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(form->windowTitle().endsWith(QLatin1Char('*')));
    EXPECT_EQ(readSignFile(path).text, form->memo->toPlainText());
}

// Printing to a PDF file goes through the same safe write as the export.
TEST_F(FullDiskTest, PrintingToAFileThatDoesNotFitIsReported)
{
    const QString folder = disk + QLatin1Char('/');
    const QString pdf = folder + QStringLiteral("tisk.pdf");
    writeFile(pdf, "the previous print");
    fill(folder);
    const auto before = folderContents(folder);
    dialogs->printFile = pdf;
    QTest::mouseClick(form->Button8, Qt::LeftButton);
    expectError(pdf, "na disku není dost místa");
    EXPECT_EQ(folderContents(folder), before);

    QFile::remove(folder + QStringLiteral("výplň"));
    QTest::mouseClick(form->Button8, Qt::LeftButton);
    EXPECT_TRUE(dialogs->errors.isEmpty()) << dialogs->errors.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(fileBytes(pdf).startsWith("%PDF-"));
}

TEST_F(BadOutputTest, NamesWithCzechLettersSpacesAndQuotesAreWritten)
{
    const QString existing = out + QStringLiteral("Výstraha – vstup zakázán.png");
    writeFile(existing, QByteArray(200'000, 'x')); // longer than the new file: nothing of it may stay
    struct Case {
        int format;
        QString chosen, written;
    } cases[] = {
        {3, QStringLiteral("Výstraha – vstup zakázán"), existing},
#if defined(_WIN32) // which allows no " < > in names
        {0, QStringLiteral(" it's 'ok' & (ne)"), out + QStringLiteral(" it's 'ok' & (ne).bmp")},
#else
        {0, QStringLiteral(" it's \"ok\" & <ne>"), out + QStringLiteral(" it's \"ok\" & <ne>.bmp")},
#endif
        {1, QStringLiteral("Příliš žluťoučký kůň.JPG"), out + QStringLiteral("Příliš žluťoučký kůň.JPG")}
    };
    for (const Case& c : cases) {
        chooseItem(form->ComboBox2, c.format);
        dialogs->replaceAnswers.push_back(true);
        exportAs(out + c.chosen);
        EXPECT_TRUE(dialogs->errors.isEmpty()) << dialogs->errors.join(QLatin1Char('|')).toStdString();
        const QImage written(c.written);
        EXPECT_EQ(written.size(), QSize(500, 705)) << c.written.toStdString();
    }
    EXPECT_EQ(dialogs->replaceQuestions, QStringList{existing});
    EXPECT_LT(QFileInfo(existing).size(), 200'000);
    EXPECT_EQ(QDir(out).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot).size(), 3)
        << "no temporary file stays";
}

} // namespace
