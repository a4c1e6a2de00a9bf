// tabelky-export --check and --distance: the report of a sign and of a batch's rows, its own exit
// code when a rule is broken, and the size a distance gives on the page written.

#include "ToolRun.h"

#include "support/DebianTools.h"
#include "tools/export/ExportJob.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class ExportCheck : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path(const QString& name) const { return QDir(dir.path()).filePath(name); }
    QStringList written() const { return QDir(dir.path()).entryList(QDir::Files | QDir::NoDotAndDotDot); }
};

TEST_F(ExportCheck, ASoundSignPassesAndABrokenOneSaysHowToMendIt)
{
    const ToolOutcome good = runTool({QStringLiteral("--template"), QStringLiteral("zakaz-koureni"),
                                      QStringLiteral("--check"), path(QStringLiteral("zakaz.png"))});
    EXPECT_EQ(good.code, ExitOk) << good.out.toStdString() << good.err.toStdString();
    EXPECT_TRUE(good.out.contains(QStringLiteral("Značka zákazu, 42 × 60 mm: značka čitelná z 1,6 m")))
        << good.out.toStdString();
    EXPECT_TRUE(good.out.contains(QStringLiteral("odpovídá pravidlům normy")));
    EXPECT_TRUE(written().isEmpty()) << "a check writes nothing";

    // A mandatory pictogram in a warning triangle: the finding, its rule and source, its mend.
    const QStringList wrong{QStringLiteral("--template"), QStringLiteral("ochrana-sluchu"), QStringLiteral("--frame"),
                            QStringLiteral("vystraha"), QStringLiteral("--check")};
    const ToolOutcome broken = runTool(wrong);
    EXPECT_EQ(broken.code, ExitCheck);
    EXPECT_TRUE(broken.out.contains(QStringLiteral("Chyba: Piktogram patří na tabulku druhu „značka příkazu“")))
        << broken.out.toStdString();
    EXPECT_TRUE(broken.out.contains(QStringLiteral("ČSN EN ISO 7010")));
    EXPECT_TRUE(broken.out.contains(QStringLiteral("Oprava: --frame prikaz --background modra")));
    // The options the report gives mend it.
    const ToolOutcome mended = runTool(wrong + QStringList{QStringLiteral("--frame"), QStringLiteral("prikaz"),
                                                           QStringLiteral("--background"), QStringLiteral("modra")});
    EXPECT_EQ(mended.code, ExitOk) << mended.out.toStdString();
}

TEST_F(ExportCheck, EachLayoutIsCheckedForWhatItShows)
{
    // A text plate passes without a pictogram; a combination sign's symbol is its square, half
    // the width of the sign (a sign 500 pixels wide at 300 dpi is 42 mm, its disc 21 mm: 0,8 m).
    const ToolOutcome plate =
        runTool({QStringLiteral("--template"), QStringLiteral("kancelar-101"), QStringLiteral("--check")});
    EXPECT_EQ(plate.code, ExitOk) << plate.out.toStdString() << plate.err.toStdString();
    EXPECT_TRUE(plate.out.startsWith(QStringLiteral("Tabulka s textem, 42 × 21 mm: text z ")))
        << plate.out.toStdString();
    const ToolOutcome wide =
        runTool({QStringLiteral("--template"), QStringLiteral("zakaz-koureni-na-sirku"), QStringLiteral("--check")});
    EXPECT_EQ(wide.code, ExitOk) << wide.out.toStdString() << wide.err.toStdString();
    EXPECT_TRUE(wide.out.contains(QStringLiteral("Značka zákazu, 42 × 21 mm: značka čitelná z 0,8 m")))
        << wide.out.toStdString();
    // The same plate asked to be read from 20 m: its letters are too small, and nothing else is.
    const ToolOutcome far =
        runTool({QStringLiteral("--template"), QStringLiteral("kancelar-101"), QStringLiteral("--distance"),
                 QStringLiteral("20"), QStringLiteral("--format"), QStringLiteral("pdf"), QStringLiteral("--check")});
    EXPECT_EQ(far.code, ExitCheck) << far.out.toStdString();
    EXPECT_TRUE(far.out.startsWith(QStringLiteral("Tabulka s textem, 400 × 200 mm"))) << far.out.toStdString();
    EXPECT_EQ(far.out.count(QStringLiteral("Chyba:")), 1) << far.out.toStdString();
    EXPECT_TRUE(far.out.contains(QStringLiteral("Chyba: Písmena textu"))) << far.out.toStdString();
}

TEST_F(ExportCheck, ABatchIsCheckedRowByRowAndStopsBeforePrinting)
{
    QFile csv(path(QStringLiteral("davka.csv")));
    ASSERT_TRUE(csv.open(QIODevice::WriteOnly));
    csv.write("output,template,frame,standard,distance,format,width-mm,text-size\n"
              "kouření,zakaz-koureni,,,,,,\n"
              "sluch,ochrana-sluchu,vystraha,,,,,\n"
              "barvy,prvni-pomoc,,0,,,,\n"
              "daleko,zakaz-koureni,,,30,pdf,210,\n"
              "spatne,zakaz-koureni,,,,,,99\n");
    csv.close();
    const ToolOutcome r = runTool({QStringLiteral("--batch"), csv.fileName(), QStringLiteral("--check")});
    EXPECT_EQ(r.code, ExitCheck) << r.out.toStdString() << r.err.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("řádek 2 (")));
    EXPECT_TRUE(r.out.contains(QStringLiteral("odpovídá pravidlům normy")));
    EXPECT_TRUE(r.out.contains(QStringLiteral("Oprava: --frame prikaz")));
    EXPECT_TRUE(r.out.contains(QStringLiteral("Oprava: --standard")));
    EXPECT_TRUE(r.out.contains(QStringLiteral("má se číst z 30 m")));
    // A row that cannot be made says so and is counted apart.
    EXPECT_TRUE(r.err.contains(QStringLiteral("řádek 6:"))) << r.err.toStdString();
    EXPECT_TRUE(
        r.out.contains(QStringLiteral("Zkontrolováno: 1 v pořádku, 3 porušuje pravidla normy, 1 nelze vytvořit.")))
        << r.out.toStdString();
    EXPECT_EQ(written(), QStringList{QStringLiteral("davka.csv")}) << "nothing printed";
}

TEST_F(ExportCheck, TheDistanceGivesTheStandardsSizeOnThePage)
{
    SKIP_WITHOUT_DEBIAN_TOOLS();
    // A prohibition sign for 20 m: a disc of 500 mm; rounded up to A1's width; a bitmap of as
    // many pixels at its resolution.
    const auto pdfPageSize = [&](const QStringList& options, const QString& name) {
        const ToolOutcome r = runTool(QStringList{QStringLiteral("--template"), QStringLiteral("zakaz-koureni"),
                                                  QStringLiteral("--distance"), QStringLiteral("20"),
                                                  QStringLiteral("--format"), QStringLiteral("pdf")} +
                                      options + QStringList{path(name)});
        EXPECT_EQ(r.code, ExitOk) << r.err.toStdString();
        QProcess info;
        info.start(QStringLiteral("/usr/bin/pdfinfo"), {path(name)});
        EXPECT_TRUE(info.waitForFinished(60000));
        return QString::fromUtf8(info.readAllStandardOutput());
    };
    // pdfinfo's page width in millimetres.
    const auto widthMm = [](const QString& info) {
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("Page size:\\s+([0-9.]+) x ([0-9.]+) pts")).match(info);
        return m.hasMatch() ? m.captured(1).toDouble() * 25.4 / 72 : 0.0;
    };
    EXPECT_NEAR(widthMm(pdfPageSize({}, QStringLiteral("l20.pdf"))), 500, 0.5);
    EXPECT_NEAR(widthMm(pdfPageSize({QStringLiteral("--round-to-paper")}, QStringLiteral("a1.pdf"))), 594, 0.5);
    // The check then measures the symbol against the 20 m and finds it reads from there.
    const ToolOutcome check =
        runTool({QStringLiteral("--template"), QStringLiteral("zakaz-koureni"), QStringLiteral("--distance"),
                 QStringLiteral("20"), QStringLiteral("--format"), QStringLiteral("pdf"), QStringLiteral("--check")});
    EXPECT_TRUE(check.out.contains(QStringLiteral("500 × 705 mm: značka čitelná z 20 m"))) << check.out.toStdString();
    EXPECT_FALSE(check.out.contains(QStringLiteral("Značka je čitelná jen")));
    // The text's letters for 20 m are another matter: 67 mm, which the fitted text is not.
    EXPECT_TRUE(check.out.contains(QStringLiteral("pro 20 m je třeba 67 mm")));
}

} // namespace
