// tabelky-export and the ready-made signs: --list-templates, --template NAME as --sign does with
// the sign's file, options over it, the batch's "template" column, and an unknown name.

#include "ToolRun.h"
#include "document/Backgrounds.h"
#include "sign/SafetyColours.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

Color bandColour(const QString& path)
{
    const QImage img(path);
    EXPECT_FALSE(img.isNull()) << path.toStdString();
    return fromQRgb(img.pixel(2, img.height() - 2));
}

TEST(ExportTemplate, ListsTheReadyMadeSignsWithTheirCzechTitles)
{
    const ToolOutcome r = runTool({QStringLiteral("--list-templates")});
    ASSERT_EQ(r.code, ExitOk) << r.err.toStdString();
    const QStringList lines = r.out.trimmed().split(QLatin1Char('\n'));
    EXPECT_GE(lines.size(), 60);
    EXPECT_TRUE(lines.contains(QStringLiteral("zakaz-koureni\tZákaz kouření (zákazové)"))) << r.out.toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("prvni-pomoc\tPrvní pomoc (záchranné)"))) << r.out.toStdString();
    // The same wording in another layout says its layout.
    EXPECT_TRUE(lines.contains(QStringLiteral("zakaz-koureni-na-sirku\tZákaz kouření (zákazové, na šířku)")))
        << r.out.toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("kancelar-101\tKancelář 101 (informační, jen text)")))
        << r.out.toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("unikovy-vychod-vlevo-nahoru\tNouzový východ (záchranné, úniková cesta, "
                                              "vlevo nahoru)")))
        << r.out.toStdString();
}

TEST(ExportTemplate, StartsFromTheSignAsTheSignFileDoes)
{
    QTemporaryDir dir;
    const QString fromTemplate = dir.filePath(QStringLiteral("a.png"));
    const QString fromFile = dir.filePath(QStringLiteral("b.png"));
    ToolOutcome r = runTool({QStringLiteral("--template"), QStringLiteral("ochrana-sluchu"), fromTemplate});
    ASSERT_EQ(r.code, ExitOk) << r.err.toStdString();
    r = runTool(
        {QStringLiteral("--sign"), QStringLiteral(TABELKY_SOURCE_DIR "/vzory/ochrana-sluchu.tabelka"), fromFile});
    ASSERT_EQ(r.code, ExitOk) << r.err.toStdString();
    EXPECT_EQ(QImage(fromTemplate), QImage(fromFile));
    EXPECT_EQ(bandColour(fromTemplate), kSafetyBlue);

    // Options change what they give.
    r = runTool({QStringLiteral("--template"), QStringLiteral("ochrana-sluchu"), QStringLiteral("--background"),
                 QStringLiteral("zelena"), fromTemplate});
    ASSERT_EQ(r.code, ExitOk) << r.err.toStdString();
    EXPECT_EQ(bandColour(fromTemplate), kSafetyGreen);

    r = runTool({QStringLiteral("--template"), QStringLiteral("neni-takovy"), fromTemplate});
    EXPECT_EQ(r.code, ExitUsage);
    EXPECT_TRUE(r.err.contains(QStringLiteral("neni-takovy"))) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral("--list-templates"))) << r.err.toStdString();
}

TEST(ExportTemplate, TheBatchHasATemplateColumn)
{
    QTemporaryDir dir;
    QFile csv(dir.filePath(QStringLiteral("davka.csv")));
    ASSERT_TRUE(csv.open(QIODevice::WriteOnly));
    csv.write("output,template,text,standard\n"
              "hasicak.png,hasici-pristroj,,\n"
              "vychod.png,nouzovy-vychod,Východ,0\n"
              "spatne.png,neni-takovy,,\n");
    csv.close();
    const ToolOutcome r = runTool({QStringLiteral("--batch"), csv.fileName()});
    EXPECT_EQ(r.code, ExitBatchRows) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral("neni-takovy"))) << r.err.toStdString();
    EXPECT_EQ(bandColour(dir.filePath(QStringLiteral("hasicak.png"))), kSafetyRed);
    // The column switches off the look the sign has on: the list's green, as composed.
    EXPECT_EQ(bandColour(dir.filePath(QStringLiteral("vychod.png"))), backgroundOfItem(5));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("spatne.png"))));
}

} // namespace
