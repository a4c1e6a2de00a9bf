// tabelky-export with outputs, values and batches past what it takes: a folder named as the
// output, a text longer than a sign's in a batch, a sheet of more signs than one file holds, two
// rows writing one file by two ways to it, a sign too large for its paper and values of megabytes
// quoted in messages. Each is refused with its exit status and a Czech message, and nothing is
// written in its place.

#include "document/SignFile.h"
#include "support/Files.h"
#include "tools/ToolRun.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <unistd.h>

namespace {

class ExportBounds : public ::testing::Test {
protected:
    QString path(const QString& name) const { return dir.filePath(name); }
    QString csv(const QByteArray& text)
    {
        const QString file = path(QStringLiteral("davka.csv"));
        writeFile(file, text);
        return file;
    }
    // Every file under the test's folder, by its path inside it.
    QStringList files() const
    {
        QStringList all;
        const QDir root(dir.path());
        for (const QFileInfo& f : root.entryInfoList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot))
            all << f.fileName();
        for (const QFileInfo& d : root.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot))
            for (const QFileInfo& f : QDir(d.filePath()).entryInfoList(QDir::Files | QDir::Hidden))
                all << d.fileName() + QLatin1Char('/') + f.fileName();
        all.sort();
        return all;
    }

    QTemporaryDir dir;
};

TEST_F(ExportBounds, AFolderIsNoOutputFile)
{
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("out")));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("slozka.png")));
    const QString kinds[] = {path(QStringLiteral("out/")), path(QStringLiteral("out")), path(QStringLiteral("nova/")),
                             path(QStringLiteral("slozka"))};
    for (const QString& output : kinds) {
        SCOPED_TRACE(output.toStdString());
        const ToolOutcome single = runTool({QStringLiteral("--text"), QStringLiteral("Sklad"), output});
        EXPECT_EQ(single.code, ExitUsage);
        EXPECT_TRUE(single.err.contains(QStringLiteral("je složka, ne soubor"))) << single.err.toStdString();
        const ToolOutcome sheet = runTool({QStringLiteral("--batch"), csv("text\nSklad\n"), QStringLiteral("--sheet"),
                                           QStringLiteral("2"), output + QStringLiteral(".pdf/")});
        EXPECT_EQ(sheet.code, ExitUsage) << sheet.err.toStdString();
    }
    // In a batch the row is refused, the others made.
    const ToolOutcome batch = runTool({QStringLiteral("--batch"), csv("output,text\nout/,Sklad\ndobry,Sklad\n")});
    EXPECT_EQ(batch.code, ExitBatchRows);
    EXPECT_TRUE(
        batch.err.contains(QStringLiteral("řádek 2: Výstup „%1“ je složka").arg(QDir::toNativeSeparators("out/"))))
        << batch.err.toStdString();
    EXPECT_EQ(files(), (QStringList{QStringLiteral("davka.csv"), QStringLiteral("dobry.png")}));
}

// The text column takes what --text takes: the text of a sign at its longest.
TEST_F(ExportBounds, ABatchsTextIsHeldToTheLengthOfASignsText)
{
    const QByteArray tooLong(kMaxSignTextLength + 1, 'A');
    const ToolOutcome option = runTool({QStringLiteral("--text"), QString::fromLatin1(tooLong), path("a.png")});
    EXPECT_EQ(option.code, ExitUsage);
    const ToolOutcome batch = runTool({QStringLiteral("--batch"), csv("output,text\ndlouhy," + tooLong + "\n")});
    EXPECT_EQ(batch.code, ExitBatchRows);
    for (const ToolOutcome& r : {option, batch}) {
        EXPECT_TRUE(r.err.contains(QStringLiteral("text nejvýše o 100000 znacích"))) << r.err.left(300).toStdString();
        // The value is quoted by its beginning and its length.
        const QString length = QLocale(QLocale::Czech, QLocale::CzechRepublic).toString(kMaxSignTextLength + 1);
        EXPECT_TRUE(r.err.contains(QStringLiteral("AAA… (celkem %1 znaků)").arg(length)))
            << r.err.left(300).toStdString();
        EXPECT_LT(r.err.size(), 1000);
    }
    EXPECT_EQ(files(), QStringList{QStringLiteral("davka.csv")});
}

// Rows times copies beyond what one file holds are refused before anything is drawn; in an int
// the product came round to a sheet of one sign.
TEST_F(ExportBounds, ASheetOfMoreSignsThanAFileHoldsIsRefused)
{
    QByteArray rows = "text\n";
    for (int i = 0; i < 1001; ++i)
        rows += "S\n";
    const ToolOutcome r =
        runTool({QStringLiteral("--batch"), csv(rows), QStringLiteral("--sheet"), QStringLiteral("1000"),
                 QStringLiteral("--width-mm"), QStringLiteral("20"), path(QStringLiteral("arch.pdf"))});
    EXPECT_EQ(r.code, ExitUsage);
    const QLocale czech(QLocale::Czech, QLocale::CzechRepublic);
    EXPECT_TRUE(r.err.contains(QStringLiteral("%1 řádků × %2 kopií").arg(czech.toString(1001), czech.toString(1000))))
        << r.err.toStdString();
    EXPECT_EQ(files(), QStringList{QStringLiteral("davka.csv")});
}

// Two rows that write one file are found however the paths reach it: through a linked folder,
// "..", or a second hard link to a file already there.
TEST_F(ExportBounds, TwoRowsWritingOneFileByTwoWaysAreFound)
{
#if defined(_WIN32)
    GTEST_SKIP() << "folder links and hard links are made with Linux's calls here";
#else
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("a")));
    ASSERT_TRUE(QFile::link(path(QStringLiteral("a")), path(QStringLiteral("b"))));
    writeFile(path(QStringLiteral("a/stary.png")), "old");
    ASSERT_EQ(::link(QFile::encodeName(path(QStringLiteral("a/stary.png"))).constData(),
                     QFile::encodeName(path(QStringLiteral("a/druhy.png"))).constData()),
              0);
    const struct {
        const char* first;
        const char* second;
    } kCases[] = {{"a/x", "b/x"}, {"a/x", "a/../b/x"}, {"a/stary", "a/druhy"}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.second);
        const ToolOutcome r = runTool({QStringLiteral("--batch"), csv(QByteArray("output,text\n") + c.first +
                                                                      ",Jedna\n" + c.second + ",Druha\n")});
        EXPECT_EQ(r.code, ExitBatchRows);
        EXPECT_TRUE(r.err.contains(QStringLiteral("řádek 3: Výstup"))) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(QStringLiteral("už zapisuje řádek 2"))) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(QStringLiteral("vytvořeno 1 z 2"))) << r.err.toStdString();
    }
#endif
}

// A sign that does not fit its paper is a choice to change (status 1), not a failed write (3).
TEST_F(ExportBounds, ASignTooLargeForItsPaperIsBadUsage)
{
    const QString pdf = path(QStringLiteral("velka.pdf"));
    const ToolOutcome single = runTool(
        {QStringLiteral("--page"), QStringLiteral("a7"), QStringLiteral("--width-mm"), QStringLiteral("500"), pdf});
    EXPECT_EQ(single.code, ExitUsage) << single.err.toStdString();
    EXPECT_TRUE(single.err.contains(QStringLiteral("nevejde"))) << single.err.toStdString();
    const ToolOutcome sheet = runTool({QStringLiteral("--batch"), csv("text\nA\n"), QStringLiteral("--sheet"),
                                       QStringLiteral("2"), QStringLiteral("--page"), QStringLiteral("a7"),
                                       QStringLiteral("--width-mm"), QStringLiteral("500"), pdf});
    EXPECT_EQ(sheet.code, ExitUsage) << sheet.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(pdf));
}

// Megabytes of a value in a header cell, an argument or an output are quoted by their beginning.
TEST_F(ExportBounds, LongValuesAreCutInMessages)
{
    const QByteArray huge(4 * 1024 * 1024, 'x');
    const ToolOutcome header = runTool({QStringLiteral("--batch"), csv(huge + ",text\nA,B\n")});
    const ToolOutcome option = runTool({QStringLiteral("--") + QString::fromLatin1(huge.left(200000)), path("a.png")});
    const ToolOutcome value =
        runTool({QStringLiteral("--frame"), QString::fromLatin1(huge.left(200000)), path(QStringLiteral("a.png"))});
    const ToolOutcome output = runTool({QStringLiteral("--batch"), csv("output\n" + huge.left(300000) + "/\n")});
    for (const ToolOutcome& r : {header, option, value, output}) {
        EXPECT_NE(r.code, ExitOk);
        EXPECT_TRUE(r.err.contains(QStringLiteral("xxx… (celkem"))) << r.err.left(300).toStdString();
        EXPECT_LT(r.err.size(), 2000) << r.err.left(300).toStdString();
    }
}

} // namespace
