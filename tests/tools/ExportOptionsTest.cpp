// tabelky-export's command line: option values into a job, what the job resolves to, and the
// refusals with their exit status and a message that names the option.

#include "tools/export/CommandLine.h"
#include "tools/export/ExportJob.h"

#include "sign/TextBox.h"

#include <QFontMetricsF>
#include <gtest/gtest.h>

namespace {

QStringList args(std::initializer_list<const char*> list)
{
    QStringList result;
    for (const char* a : list)
        result << QString::fromUtf8(a);
    return result;
}

struct Outcome {
    int code = -1;
    QString out;
    QString err;
};

Outcome run(const QStringList& arguments)
{
    Outcome r;
    r.code = runCommandLine(
        arguments, [&](const QString& t) { r.out += t; }, [&](const QString& t) { r.err += t; });
    return r;
}

TEST(ExportOptions, ValuesResolveAsTheWindowSetsThem)
{
    struct Case {
        std::initializer_list<const char*> argv;
        Color background;
        Color textColor;
        QSize size;
        const char* path;
        ExportFormat format;
    };
    // Backgrounds of the window's list and of each frame choice; text white only on dark
    // backgrounds (channel average 72 or less); sizes linked by 347 / 246 with halves to even.
    const Case cases[] = {
        {{"out"}, Color{0x408040}, kBlack, {500, 705}, "out.png", ExportFormat::Png},
        {{"--frame", "zakaz", "a.bmp"}, Color{0x0000F2}, kBlack, {500, 705}, "a.bmp", ExportFormat::Bmp},
        {{"--frame=prikaz", "a.JPG"}, Color{0xFF0000}, kBlack, {500, 705}, "a.JPG", ExportFormat::Jpg},
        {{"--frame", "vystraha", "--width", "400", "a"},
         Color{0x00FFFF},
         kBlack,
         {400, 564},
         "a.png",
         ExportFormat::Png},
        {{"--background", "oranzova", "--height", "347", "a.gif"},
         Color{0x327CFF},
         kBlack,
         {246, 347},
         "a.gif",
         ExportFormat::Gif},
        {{"--background", "bila", "--width", "5000", "a"},
         Color{0xFFFFFF},
         kBlack,
         {4998, 7050},
         "a.png",
         ExportFormat::Png},
        {{"--background", "#FF8000", "--height", "101", "a"},
         Color{0x0080FF},
         kBlack,
         {72, 102},
         "a.png",
         ExportFormat::Png},
        {{"--background", "#303030", "--width", "7", "--height", "9", "a"},
         Color{0x303030},
         kWhite,
         {7, 9},
         "a.png",
         ExportFormat::Png},
        {{"--frame", "zakaz", "--background", "zelena", "--text-color", "#00ff80", "a"},
         Color{0x408040},
         Color{0x80FF00},
         {500, 705},
         "a.png",
         ExportFormat::Png},
        {{"--format", "jpg", "a.png"}, Color{0x408040}, kBlack, {500, 705}, "a.png.jpg", ExportFormat::Jpg},
        {{"--preview", "--width", "1000", "p"}, Color{0x408040}, kBlack, {246, 347}, "p.png", ExportFormat::Png},
        {{"--", "-dash"}, Color{0x408040}, kBlack, {500, 705}, "-dash.png", ExportFormat::Png},
        // A layout without a size: the window's width in the layout's proportion, as choosing it
        // there gives; the width given as the starting one links too.
        {{"--layout", "unikova-cesta", "a"}, Color{0x408040}, kBlack, {500, 375}, "a.png", ExportFormat::Png},
        {{"--layout", "na-sirku", "--width", "500", "a"},
         Color{0x408040},
         kBlack,
         {500, 250},
         "a.png",
         ExportFormat::Png},
        {{"--layout", "jen-symbol", "--height", "705", "a"},
         Color{0x408040},
         kBlack,
         {705, 705},
         "a.png",
         ExportFormat::Png},
        {{"--layout", "unikova-cesta", "--width", "801", "--arrow", "vpravo-dolu", "a"},
         Color{0x408040},
         kBlack,
         {801, 601},
         "a.png",
         ExportFormat::Png},
    };
    for (const Case& c : cases) {
        const QStringList a = args(c.argv);
        SCOPED_TRACE(a.join(QLatin1Char(' ')).toStdString());
        const Command command = parseCommandLine(a);
        ASSERT_EQ(command.kind, Command::Single);
        EXPECT_EQ(jobBackground(command.job), c.background);
        EXPECT_EQ(jobTextColor(command.job), c.textColor);
        EXPECT_EQ(jobSize(command.job), c.size);
        EXPECT_EQ(jobOutputPath(command.job), QString::fromUtf8(c.path));
        EXPECT_EQ(jobFormat(command.job), c.format);
    }
    // The arrow as given; without the option, to the left.
    EXPECT_EQ(jobExportSettings(parseCommandLine(args({"--arrow", "vpravo-dolu", "a"})).job).arrow,
              ArrowDirection::DownRight);
    EXPECT_EQ(jobExportSettings(parseCommandLine(args({"a"})).job).arrow, ArrowDirection::Left);
}

TEST(ExportOptions, PictureOperationsAreRecordedAsTheButtonsRecordThem)
{
    struct Case {
        std::initializer_list<const char*> argv;
        PictureRecord record;
        Color transparent;
    };
    const Case cases[] = {
        {{"--picture", "p.png", "o"}, {}, kWhite},
        {{"--picture", "p.png", "--negative", "o"}, {true, false, false, 0, {}}, kBlack},
        {{"--picture", "p.png", "--negative", "--negative", "o"}, {}, kWhite},
        // The transparent colour names the picture's own colour; the negative inverts it with the pixels.
        {{"--picture", "p.png", "--transparent", "#FF0000", "--negative", "o"},
         {true, false, false, 0, {}},
         Color{0xFFFF00}},
        {{"--picture", "p.png", "--mirror-x", "--mirror-y", "--mirror-x", "o"}, {false, false, true, 0, {}}, kWhite},
        {{"--picture", "p.png", "--turn", "90", "--turn", "270", "--turn", "180", "o"},
         {false, false, false, 6, {}},
         kWhite},
        // In the order given: a mirror after an odd number of quarter turns is the other axis of
        // the picture as loaded.
        {{"--picture", "p.png", "--turn", "90", "--mirror-x", "o"}, {false, false, true, 1, {}}, kWhite},
        {{"--picture", "p.png", "--mirror-x", "--turn", "90", "o"}, {false, true, false, 1, {}}, kWhite},
        {{"--picture", "p.png", "--mask", "#102030", "--negative", "o"},
         {true, false, false, 0, {true, kBlack, kBlack, InvertColor(Color{0x302010})}},
         kBlack},
    };
    for (const Case& c : cases) {
        const QStringList a = args(c.argv);
        SCOPED_TRACE(a.join(QLatin1Char(' ')).toStdString());
        const ExportJob job = parseCommandLine(a).job;
        const PictureRecord record = jobRecord(job);
        EXPECT_EQ(record.negated, c.record.negated);
        EXPECT_EQ(record.mirroredX, c.record.mirroredX);
        EXPECT_EQ(record.mirroredY, c.record.mirroredY);
        EXPECT_EQ(record.quarterTurns, c.record.quarterTurns);
        EXPECT_EQ(record.mask, c.record.mask);
        EXPECT_EQ(jobTransparentColor(job), c.transparent);
        EXPECT_EQ(jobExportSettings(job).transparentColor, c.transparent);
        EXPECT_EQ(job.picture, QStringLiteral("p.png"));
    }
}

TEST(ExportOptions, BadUsageExitsWithOneAndNamesTheOption)
{
    struct Case {
        std::initializer_list<const char*> argv;
        const char* named; // the option, or the word the message must hold
    };
    const Case cases[] = {
        {{"--frame", "kruh", "o"}, "--frame"},
        {{"--frame", "Zakaz", "o"}, "--frame"},
        {{"--arrow", "dozadu", "o"}, "--arrow"},
        {{"--arrow", "dolů", "o"}, "--arrow"},
        {{"--background", "fialova", "o"}, "--background"},
        {{"--background", "#12345", "o"}, "--background"},
        {{"--background", "#GG0000", "o"}, "--background"},
        {{"--text-color", "cervena", "o"}, "--text-color"},
        {{"--transparent", "#1234567", "--picture", "p.png", "o"}, "--transparent"},
        {{"--text-size", "9", "o"}, "--text-size"},
        {{"--text-size", "41", "o"}, "--text-size"},
        {{"--text-size", "15.5", "o"}, "--text-size"},
        {{"--picture-size", "49", "o"}, "--picture-size"},
        {{"--picture-size", "151", "o"}, "--picture-size"},
        {{"--pictures", "", "o"}, "--pictures"},
        {{"--pictures", "a.png,,b.png", "o"}, "--pictures"},
        {{"--pictures", "a.png,b.png,c.png,d.png", "o"}, "1 až 3"},
        {{"--symbols", "1", "o"}, "--symbols"},
        {{"--symbols", "5", "o"}, "od 2 do 4"},
        {{"--width", "0", "o"}, "--width"},
        {{"--width", "5001", "o"}, "--width"},
        {{"--height", "7051", "o"}, "--height"},
        {{"--height", "abc", "o"}, "--height"},
        {{"--quality", "0", "o"}, "--quality"},
        {{"--quality", "101", "o"}, "--quality"},
        {{"--turn", "45", "--picture", "p.png", "o"}, "--turn"},
        {{"--format", "tiff", "o"}, "--format"},
        {{"--format", "PNG", "o"}, "--format"},
        {{"--negative=1", "o"}, "--negative"},
        {{"--frame"}, "--frame"},
        {{"--colour", "red", "o"}, "--colour"},
        {{"-x", "o"}, "-x"},
        {{"--picture", "", "o"}, "--picture"},
        {{"--negative", "o"}, "negative"}, // a picture operation without a picture
        {{"--turn", "90", "o"}, "turn"},
        {{"--frame", "zakaz"}, "OUTPUT"},
        {{"a", "b"}, "a, b"},
        {{"--output-dir", "d", "o"}, "--output-dir"},
        {{"--batch", "x.csv", "--frame", "zakaz"}, "--frame"},
        {{"--batch", "x.csv", "o"}, "„o“"},
        {{"--batch"}, "--batch"},
        {{"--paper", "b4", "o"}, "--paper"},
        {{"--paper", "a7", "o"}, "a0, a1"},
        {{"--width-mm", "9", "o"}, "--width-mm"},
        {{"--width-mm", "842", "o"}, "--width-mm"},
        {{"--height-mm", "1190", "o"}, "--height-mm"},
        {{"--dpi", "0", "o"}, "--dpi"},
        {{"--paper", "a4", "--width-mm", "100", "o"}, "--paper"},
        {{"--paper", "a4", "--width", "100", "o.png"}, "--width"},
        {{"--format", "pdf", "--width", "100", "o"}, "--width-mm"},
        {{"--dpi", "300", "o.svg"}, "--dpi"},
        {{"--preview", "o.pdf"}, "--preview"},
        {{"--paper", "a0", "o.png"}, "--dpi"}, // 9933 pixels wide at 300 dpi
    };
    for (const Case& c : cases) {
        const QStringList a = args(c.argv);
        SCOPED_TRACE(a.join(QLatin1Char(' ')).toStdString());
        const Outcome r = run(a);
        EXPECT_EQ(r.code, ExitUsage);
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.named))) << r.err.toStdString();
        EXPECT_TRUE(r.out.isEmpty());
    }
    // The accepted values are listed with the refusal.
    EXPECT_TRUE(
        run(args({"--frame", "kruh", "o"})).err.contains(QStringLiteral("bez-ramecku, zakaz, prikaz, vystraha")));
    EXPECT_TRUE(run(args({"--text-size", "9", "o"})).err.contains(QStringLiteral("od 10 do 40")));
    EXPECT_TRUE(run(args({"--arrow", "dozadu", "o"})).err.contains(QStringLiteral("vlevo-dolu, vpravo-dolu")));
}

TEST(ExportOptions, HelpListsEveryOptionAndVersionIsOneLine)
{
    const Outcome help = run(args({"--frame", "zakaz", "--help"}));
    EXPECT_EQ(help.code, ExitOk);
    for (const char* option :
         {"--frame",    "--background", "--picture",      "--text",        "--text-size", "--text-color",
          "--capitals", "--fit",        "--picture-size", "--transparent", "--negative",  "--mirror-x",
          "--mirror-y", "--turn",       "--width",        "--height",      "--format",    "--quality",
          "--preview",  "--paper",      "--width-mm",     "--height-mm",   "--dpi",       "pdf",
          "svg",        "--batch",      "--output-dir",   "--help",        "--version",   "OUTPUT"})
        EXPECT_TRUE(help.out.contains(QString::fromUtf8(option))) << option;
    // The directions are written out in the help: each of the table's is there.
    for (const ArrowDirectionInfo& d : kArrowDirections)
        EXPECT_TRUE(help.out.contains(QLatin1String(d.key) + QLatin1Char(',')) ||
                    help.out.contains(QLatin1String(d.key) + QLatin1Char(';')))
            << d.key;
    EXPECT_TRUE(help.err.isEmpty());

    const Outcome version = run(args({"--version"}));
    EXPECT_EQ(version.code, ExitOk);
    EXPECT_EQ(version.out, QStringLiteral("tabelky-export 1.0"));
}

TEST(ExportOptions, TextBecomesTheLinesOfTheWindowsTextBox)
{
    auto lines = [](std::initializer_list<const char*> a) { return jobLines(parseCommandLine(args(a)).job); };
    EXPECT_EQ(lines({"--text", "Vstup\\nzakázán", "o"}), (QStringList{"Vstup", "zakázán"}));
    EXPECT_EQ(lines({"--text", "a\nb\r\nc\\n\\nd", "o"}), (QStringList{"a", "b", "c", "", "d"}));
    EXPECT_EQ(lines({"--text", "a\\n", "o"}), QStringList{"a"}) << "an empty last line does not count";
    EXPECT_TRUE(lines({"o"}).isEmpty());
    EXPECT_EQ(lines({"--capitals", "--text", "žluťoučký kůň\\nÚ úl ďábel", "o"}),
              (QStringList{"ŽLUŤOUČKÝ KŮŇ", "Ú ÚL ĎÁBEL"}));

    // A long line wraps at word boundaries into lines that fit the box; no word is lost.
    const QString text =
        QStringLiteral("Nepovolaným vstup přísně zakázán a vstup do haly jen v ochranné přilbě a obuvi");
    const QStringList wrapped = lines({"--text", text.toUtf8().constData(), "o"});
    ASSERT_GE(wrapped.size(), 3);
    EXPECT_EQ(wrapped.join(QLatin1Char(' ')), text);
    const QFontMetricsF metrics(textBoxFont());
    for (const QString& line : wrapped)
        EXPECT_LE(metrics.horizontalAdvance(line), kTextBoxWrapWidth) << line.toStdString();
    // Each line but the last would overflow with the next line's first word.
    for (qsizetype i = 0; i + 1 < wrapped.size(); ++i) {
        const QString longer = wrapped[i] + QLatin1Char(' ') + wrapped[i + 1].section(QLatin1Char(' '), 0, 0);
        EXPECT_GT(metrics.horizontalAdvance(longer), kTextBoxWrapWidth) << longer.toStdString();
    }
}

} // namespace
