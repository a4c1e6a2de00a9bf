// tabelky-export making files: single signs and previews checked by their pixels against the
// layout's numbers, the exit status of each failure, batches with bad rows, and the program
// itself started as a user starts it.

#include "sign/SafetyColours.h"
#include "support/DebianTools.h"
#include "support/OutsidePrograms.h"
#include "support/SmallDisk.h"
#include "tools/export/CommandLine.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Color keeps red in its lowest byte, so 0x0000FF is red and cyan is 0xFFFF00, the reverse of the
// "#RRGGBB" the options take.
constexpr Color kRed{0x0000FF};
// The green behind the picture and in the band when no option names a background; it reads the
// same in either byte order.
constexpr Color kGreenBack{0x408040};

// What one run leaves behind: its exit status, -1 until the run has returned, and its messages,
// each ended by a newline.
struct Outcome {
    int code = -1;
    QString err;
};

// Every test gets a fresh temporary folder. Its files are made there, the command line is run
// inside the test process through run(), and the result is read back with read() and at(). Only
// the last test starts the real program.
class ExportRun : public ::testing::Test {
protected:
    // Runs the tool's command line in this process. What goes to the first callback is dropped and
    // what goes to the second is collected in err, so a test sees only the messages and the
    // status. The settings matter to batches alone.
    Outcome run(QStringList arguments, const BatchSettings& settings = {})
    {
        Outcome r;
        // The second callback writes into r by reference while the call is under way, so err is
        // complete once the status is stored.
        r.code = runCommandLine(
            arguments, [](const QString&) {}, [&](const QString& t) { r.err += t + QLatin1Char('\n'); }, settings);
        return r;
    }
    // Gives only the full name inside the test's folder; nothing is created, and subfolders in the
    // name are not made either.
    QString path(const QString& name) const { return dir.filePath(name); }
    // A picture of one colour, w x h.
    QString solidPicture(const QString& name, int w, int h, Color c)
    {
        // The format is named in the save below, so the file holds PNG data whatever its extension
        // looks like, as with "upper.PNG".
        QImage img(w, h, QImage::Format_RGB32);
        img.fill(toQRgb(c));
        EXPECT_TRUE(img.save(path(name), "PNG"));
        return path(name);
    }
    // Reads through QImageReader for the sake of its error text. A file that cannot be read fails
    // the test without ending it, and the null image is still returned, so a size check straight
    // after the call fails as well.
    static QImage read(const QString& file)
    {
        QImageReader reader(file);
        const QImage img = reader.read();
        EXPECT_FALSE(img.isNull()) << file.toStdString() << ": " << reader.errorString().toStdString();
        return img;
    }
    // Turns Qt's pixel into a Color, so that it compares directly with kRed and the other
    // constants. The point must lie inside the image.
    static Color at(const QImage& img, int x, int y) { return fromQRgb(img.pixel(x, y)); }

    // The folder goes with all its files when the fixture is destroyed, so no test can see
    // another's output.
    QTemporaryDir dir;
};

TEST_F(ExportRun, SignFilesHoldTheLayoutsPictureRectangle)
{
    // A 2:1 picture at E = 500 is rebuilt as 500 x 250 and drawn without frame into
    // (11, 131, 489, 369); turned a quarter it lies in (131, 11, 369, 489).
    const QString picture = solidPicture(QStringLiteral("red.png"), 100, 50, kRed);
    // Options added to the same picture, and the rectangle it must then fill; right and bottom are
    // the first pixels outside it.
    struct Case {
        QStringList extra;
        Rect inside;
    };
    // The picture has one colour, so the cases check where it lands and not which way up it is.
    // That is why 90 degrees and 270 degrees with a mirror share one rectangle.
    const Case cases[] = {
        {{}, {11, 131, 489, 369}},
        {{QStringLiteral("--turn"), QStringLiteral("90")}, {131, 11, 369, 489}},
        {{QStringLiteral("--turn"), QStringLiteral("270"), QStringLiteral("--mirror-x")}, {131, 11, 369, 489}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.extra.join(QLatin1Char(' ')).toStdString());
        // Without this, a case that wrote nothing would pass on the file of the case before.
        QFile::remove(path(QStringLiteral("sign.png")));
        // The output is given as "sign" with no extension and no --format; the file expected is
        // sign.png.
        const Outcome r = run(QStringList{QStringLiteral("--picture"), picture} + c.extra +
                              QStringList{path(QStringLiteral("sign"))});
        ASSERT_EQ(r.code, ExitOk) << r.err.toStdString();
        const QImage img = read(path(QStringLiteral("sign.png")));
        ASSERT_EQ(img.size(), QSize(500, 705));
        const Rect& in = c.inside;
        // First and last pixel of the rectangle and the middle of the square. For the first case
        // these are (11, 131), (488, 368) and (250, 250).
        for (const Point p : {Point{in.left, in.top}, Point{in.right - 1, in.bottom - 1}, Point{250, 250}})
            EXPECT_EQ(at(img, p.x, p.y), kRed) << p;
        // One step outside both corners, (10, 130) and (489, 369) in the first case, the
        // background must show.
        for (const Point p : {Point{in.left - 1, in.top - 1}, Point{in.right, in.bottom}})
            EXPECT_EQ(at(img, p.x, p.y), kGreenBack) << p;
        // At width 500 the white strip starts at row 500, right under the square, and the band
        // lies below it down to row 704.
        EXPECT_EQ(at(img, 250, 505), kWhite) << "the strip";
        EXPECT_EQ(at(img, 3, 704), kGreenBack) << "the band";
    }
}

// Each text is drawn once without --fit and once with it. The first run proves that the text
// really is too big, otherwise a clean second run would say nothing about --fit.
TEST_F(ExportRun, FitMakesALongLineFitTheSignAndTheFourthLineStay)
{
    // Text in white on the green band: anything not green at the band's side columns is text
    // that runs off the sign; anything not white in the strip above the band ran out of it.
    const auto spills = [](const QImage& img, int W, int H) {
        // The first flag is set by the band's outermost columns, rows 511 to 703 for a 500 x 705
        // sign; the second by the strip, rows 500 to 509. Row 510, where the band begins, belongs
        // to neither check.
        bool sides = false;
        bool above = false;
        for (int y = W + 11; y < H - 1; ++y)
            for (int x : {0, W - 1})
                sides = sides || at(img, x, y) != kGreenBack;
        for (int y = W; y < W + 10; ++y)
            for (int x = 0; x < W; ++x)
                above = above || at(img, x, y) != kWhite;
        return std::pair{sides, above};
    };
    // The expected pair is for the run without --fit: the long line must spill at the sides only,
    // the four lines upwards only. With --fit both flags must be false.
    const struct {
        const char* what;
        QString text;
        QString size;
        // In the order spills() returns them: sides, then above.
        std::pair<bool, bool> unfitted;
    } cases[] = {
        {"a long line", QStringLiteral("Používejte ochranu sluchu"), QStringLiteral("15"), {true, false}},
        {"four big lines", QStringLiteral("Jedna\\nDvě\\nTři\\nČtyři"), QStringLiteral("30"), {false, true}},
    };
    // The texts hold a backslash and an n, as a user types them in a shell, and not a real line
    // break.
    for (const auto& c : cases) {
        for (const bool fit : {false, true}) {
            // The flag is formatted as a number, so the files are fit0.png and fit1.png.
            const QString out = path(QStringLiteral("fit%1.png").arg(fit));
            QStringList args{QStringLiteral("--text"),       c.text,
                             QStringLiteral("--text-size"),  c.size,
                             QStringLiteral("--text-color"), QStringLiteral("#FFFFFF")};
            if (fit)
                args << QStringLiteral("--fit");
            args << out;
            const Outcome r = run(args);
            ASSERT_EQ(r.code, 0) << r.err.toStdString();
            const QImage img = read(out);
            const auto spill = spills(img, 500, 705);
            EXPECT_EQ(spill, fit ? std::pair(false, false) : c.unfitted) << c.what << (fit ? " with --fit" : "");
            // An empty band would pass the spill check too, so at least one pixel inside it must
            // differ from the green. Both loops stop at the first one found.
            bool text = false;
            for (int y = 511; y < 704 && !text; ++y)
                for (int x = 1; x < 499 && !text; ++x)
                    text = at(img, x, y) != kGreenBack;
            EXPECT_TRUE(text) << c.what;
        }
    }
}

// Checks which pixels of a picture let the background through, by default and with --transparent,
// and how --negative and --standard change that.
TEST_F(ExportRun, TheTransparentColourFollowsTheNegative)
{
    // White with a red middle: (20, 10) to (80, 40) of 100 x 50, drawn into (11, 131, 489, 369).
    QImage img(100, 50, QImage::Format_RGB32);
    // Scaled by about 4.78 across and 4.76 down, the red block covers roughly x 107 to 393 and y
    // 179 to 321 on the sign. So (250, 250) falls in the red and (40, 150) and (460, 350) in the
    // white margin.
    img.fill(Qt::white);
    for (int y = 10; y < 40; ++y)
        for (int x = 20; x < 80; ++x)
            img.setPixel(x, y, toQRgb(kRed));
    ASSERT_TRUE(img.save(path(QStringLiteral("framed.png"))));
    // Colours expected on the sign in the middle of the red block and in the white margin around
    // it.
    struct Case {
        QStringList extra;
        Color middle;
        Color margin;
    };
    // Without --transparent it is white that drops out. With --transparent the colour is named as
    // it is in the file: under --negative "#FF0000" still removes the middle, although that has
    // become cyan by then, and the white margin turns black.
    const Case cases[] = {
        {{}, kRed, kGreenBack},
        // Negated, the white margin turns black and the transparent colour with it.
        {{QStringLiteral("--negative")}, Color{0xFFFF00}, kGreenBack},
        {{QStringLiteral("--transparent"), QStringLiteral("#FF0000")}, kGreenBack, kWhite},
        {{QStringLiteral("--transparent"), QStringLiteral("#FF0000"), QStringLiteral("--negative")},
         kGreenBack,
         kBlack},
        // The standard look: the drawn pixels white on the safety green, whichever they are.
        {{QStringLiteral("--standard")}, kWhite, kSafetyGreen},
        {{QStringLiteral("--standard"), QStringLiteral("--transparent"), QStringLiteral("#FF0000")},
         kSafetyGreen,
         kWhite},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.extra.join(QLatin1Char(' ')).toStdString());
        const Outcome r = run(QStringList{QStringLiteral("--picture"), path(QStringLiteral("framed.png"))} + c.extra +
                              QStringList{path(QStringLiteral("t.bmp"))});
        ASSERT_EQ(r.code, ExitOk) << r.err.toStdString();
        const QImage sign = read(path(QStringLiteral("t.bmp")));
        // Two points in opposite corners of the margin are read, so a picture that is shifted or
        // filled on one side only is noticed.
        EXPECT_EQ(at(sign, 250, 250), c.middle);
        EXPECT_EQ(at(sign, 40, 150), c.margin);
        EXPECT_EQ(at(sign, 460, 350), c.margin);
    }
}

// The preview comes out 246 pixels wide by itself, so the export is asked for the same width and
// both images can be compared at the same points.
TEST_F(ExportRun, PreviewHasTheWindowsOutlinesAndTheExportHasNone)
{
    // On white the preview outlines the square and the band in black; the export does not.
    ASSERT_EQ(run({QStringLiteral("--background"), QStringLiteral("bila"), QStringLiteral("--preview"),
                   path(QStringLiteral("preview.bmp"))})
                  .code,
              ExitOk);
    ASSERT_EQ(run({QStringLiteral("--background"), QStringLiteral("bila"), QStringLiteral("--width"),
                   QStringLiteral("246"), path(QStringLiteral("export.bmp"))})
                  .code,
              ExitOk);
    const QImage preview = read(path(QStringLiteral("preview.bmp")));
    const QImage exported = read(path(QStringLiteral("export.bmp")));
    ASSERT_EQ(preview.size(), QSize(246, 347));
    ASSERT_EQ(exported.size(), QSize(246, 347));
    // The points lie on the square's left and right edges, on row 256, which is the band's first
    // row (246 + 10), and on the sign's last pixel.
    for (const Point p : {Point{0, 0}, Point{245, 100}, Point{0, 256}, Point{100, 256}, Point{245, 346}})
        EXPECT_EQ(at(preview, p.x, p.y), kBlack) << p;
    for (const Point p : {Point{0, 0}, Point{245, 100}, Point{0, 256}, Point{100, 256}, Point{245, 346}})
        EXPECT_EQ(at(exported, p.x, p.y), kWhite) << p;
    // Inside the outlines both are white: the blank picture square and the white band.
    EXPECT_EQ(at(preview, 1, 1), kWhite);
    // Row 300 is well inside the band, so white here shows that the band is outlined and not
    // filled with black.
    EXPECT_EQ(at(preview, 100, 300), kWhite);
}

// A sign that loses its band or some characters is still a success: the status stays ExitOk, the
// file has the size asked for, and the loss is told only in the messages.
TEST_F(ExportRun, WhatTheSignWillLackIsSaidAndTheFileIsStillWritten)
{
    // The band starts ten rows below the square, so at width 400 a height of 410 leaves it no row
    // and 411 leaves it one; the warning must stop exactly there. In the last case the missing
    // characters are listed once each in order of appearance, although the first of them occurs
    // twice in the text.
    const struct {
        QStringList options;
        const char* said; // nothing said when empty
        QSize size;
    } kCases[] = {
        {{QStringLiteral("--width"), QStringLiteral("1000"), QStringLiteral("--height"), QStringLiteral("500")},
         "pás s textem",
         QSize(1000, 500)},
        {{QStringLiteral("--width"), QStringLiteral("400"), QStringLiteral("--height"), QStringLiteral("410")},
         "pás s textem",
         QSize(400, 410)},
        {{QStringLiteral("--width"), QStringLiteral("400"), QStringLiteral("--height"), QStringLiteral("411")},
         "",
         QSize(400, 411)},
        {{QStringLiteral("--text"), QStringLiteral("Příliš žluťoučký kůň úpěl ďábelské ódy")}, "", QSize(500, 705)},
        {{QStringLiteral("--text"), QStringLiteral("Pozor 😀 ✈ 😀")}, "znaky „😀 ✈“", QSize(500, 705)},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.options.join(QLatin1Char(' ')).toStdString());
        // The cases share one output name, so the old file must go before a new one can prove
        // anything.
        QFile::remove(path(QStringLiteral("out.png")));
        const Outcome r = run(c.options + QStringList{path(QStringLiteral("out.png"))});
        EXPECT_EQ(r.code, ExitOk) << r.err.toStdString();
        EXPECT_EQ(read(path(QStringLiteral("out.png"))).size(), c.size);
        // With nothing expected the messages must be empty altogether, so an unrelated warning
        // fails the case too.
        if (*c.said)
            EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.said))) << r.err.toStdString();
        else
            EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
    }
}

// Covers a damaged, a refused and a missing picture, a folder that does not exist and a value out
// of range. Each has its own exit status, and the message must name the file or the option at
// fault.
TEST_F(ExportRun, FailuresExitWithTheirStatusAndLeaveNoFile)
{
    QFile::copy(QStringLiteral(TABELKY_FIXTURES_DIR "/bmp-header-only.bmp"), path(QStringLiteral("broken.bmp")));
    // The data is a sound PNG; the refusal expected below comes from the extension in capitals.
    solidPicture(QStringLiteral("upper.PNG"), 4, 4, kRed);
    const QString out = path(QStringLiteral("out.png"));
    // The arguments, the status they must end with, and a piece of text the message must contain.
    struct Case {
        QStringList argv;
        ExitCode code;
        QString named;
    };
    const Case cases[] = {
        {{QStringLiteral("--picture"), path(QStringLiteral("broken.bmp")), out},
         ExitPicture,
         QStringLiteral("broken.bmp")},
        {{QStringLiteral("--picture"), path(QStringLiteral("upper.PNG")), out},
         ExitPicture,
         QStringLiteral("upper.PNG")},
        {{QStringLiteral("--picture"), path(QStringLiteral("none.gif")), out}, ExitPicture, QStringLiteral("none.gif")},
        {{QStringLiteral("--preview"), QStringLiteral("--picture"), path(QStringLiteral("broken.bmp")), out},
         ExitPicture,
         QStringLiteral("broken.bmp")},
        {{path(QStringLiteral("no/such/folder/x"))}, ExitOutput, QStringLiteral("x.png")},
        {{QStringLiteral("--quality"), QStringLiteral("0"), out}, ExitUsage, QStringLiteral("--quality")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.argv.join(QLatin1Char(' ')).toStdString());
        const Outcome r = run(c.argv);
        EXPECT_EQ(r.code, c.code);
        EXPECT_TRUE(r.err.contains(c.named)) << r.err.toStdString();
        // No case may ever create this file, so it needs no removing between them.
        EXPECT_FALSE(QFileInfo::exists(out));
    }
}

// A disk with a few kilobytes free: every format is written whole or fails with the output's exit
// status and a Czech reason, and a file of the name from before stays as it was.
TEST_F(ExportRun, AFullDiskNeverLeavesADamagedFile)
{
    SmallDisk disk(256);
    // A machine that cannot mount the small disk skips the test instead of failing it.
    if (!disk.valid())
        GTEST_SKIP() << "no small file system can be mounted here (needs root): " << disk.why();
    const QByteArray old("the previous file");
    for (const char* format : {"pdf", "svg", "png", "bmp", "jpg", "gif"}) {
        SCOPED_TRACE(format);
        const QString file = disk.filePath(QStringLiteral("tabulka.") + QLatin1String(format));
        // From no room at all to plenty. Which formats fit into which room is not fixed here:
        // either result is accepted, as long as the file matches the status.
        for (long long room : {0LL, 4096LL, 8192LL, 131072LL}) {
            SCOPED_TRACE(room);
            {
                // The earlier file is written anew for every amount of room, because a run that
                // succeeded has replaced it. The inner block closes it, so its bytes are on the
                // disk before the rest is filled up.
                QFile f(file);
                ASSERT_TRUE(f.open(QIODevice::WriteOnly));
                f.write(old);
            }
            // This must come after the earlier file is written, as that file takes up space
            // itself.
            ASSERT_TRUE(disk.leaveFree(room));
            // PDF and SVG are given their width in millimetres, the bitmaps in pixels.
            const bool vector =
                QLatin1String(format) == QLatin1String("pdf") || QLatin1String(format) == QLatin1String("svg");
            const Outcome r =
                run({QStringLiteral("--format"), QLatin1String(format), QStringLiteral("--text"),
                     QStringLiteral("Zákaz vstupu"), vector ? QStringLiteral("--width-mm") : QStringLiteral("--width"),
                     vector ? QStringLiteral("100") : QStringLiteral("400"), file});
            QFile f(file);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            const QByteArray now = f.readAll();
            // Success must mean a whole new file. A PDF or SVG cut short would lack its closing
            // marker, and a bitmap has to decode.
            if (r.code == ExitOk) {
                EXPECT_NE(now, old);
                if (QLatin1String(format) == QLatin1String("pdf"))
                    EXPECT_TRUE(now.trimmed().endsWith("%%EOF"));
                else if (QLatin1String(format) == QLatin1String("svg"))
                    EXPECT_TRUE(now.trimmed().endsWith("</svg>"));
                else
                    EXPECT_FALSE(QImage::fromData(now).isNull());
            } else {
                // A failure must blame the output and give the full disk as its reason, with the
                // earlier file unchanged byte for byte.
                EXPECT_EQ(r.code, ExitOutput);
                EXPECT_TRUE(r.err.contains(QStringLiteral("na disku není dost místa"))) << r.err.toStdString();
                EXPECT_EQ(now, old);
            }
            // Two files are expected on the disk after every run, hidden ones counted, so a
            // temporary file left behind would make a third.
            EXPECT_EQ(QDir(disk.path()).entryList(QDir::Files | QDir::Hidden).size(), 2) << "no temporary file";
        }
        // The next format uses another extension; this file would otherwise stay beside it and
        // upset the count of two.
        QFile::remove(file);
    }
}

TEST_F(ExportRun, PhysicalSizesAndResolution)
{
    // The sizes are confirmed by outside programs, identify and pdfinfo, so that the tool is not
    // measured by its own code alone.
    SKIP_WITHOUT_DEBIAN_TOOLS();
    // A bitmap at a paper size gets the pixels of its resolution and says the resolution.
    ASSERT_EQ(run({QStringLiteral("--paper"), QStringLiteral("a6"), QStringLiteral("--dpi"), QStringLiteral("150"),
                   QStringLiteral("--text"), QStringLiteral("Pozor"), path(QStringLiteral("a6.png"))})
                  .code,
              ExitOk);
    const QImage a6 = read(path(QStringLiteral("a6.png")));
    EXPECT_EQ(a6.size(), QSize(620, 874)); // 105 x 148 mm at 150 dpi
    // 150 dots per inch are 150 / 0.0254 = 5905.5 dots per metre, rounded up.
    EXPECT_EQ(a6.dotsPerMeterX(), 5906);
    // The case: 2480 pixels at 300 dpi prints 210 mm wide, in each format that records it.
    for (const char* format : {"png", "jpg", "bmp"}) {
        const QString file = path(QStringLiteral("a4.") + QLatin1String(format));
        ASSERT_EQ(run({QStringLiteral("--width"), QStringLiteral("2480"), QStringLiteral("--dpi"),
                       QStringLiteral("300"), file})
                      .code,
                  ExitOk);
        // The resolution is rounded because a format may store it per metre: 300 dpi becomes 11811
        // dots per metre, which reads back as slightly less than 300.
        const ToolResult identify =
            runProgram(QStringLiteral("/usr/bin/identify"),
                       {QStringLiteral("-units"), QStringLiteral("PixelsPerInch"), QStringLiteral("-format"),
                        QStringLiteral("%w %h %[fx:round(resolution.x)] %[fx:round(resolution.y)]"), file});
        EXPECT_EQ(identify.out.trimmed(), QByteArray("2480 3498 300 300")) << format << identify.err.toStdString();
    }
    // Without --dpi a bitmap carries the print's 300 dpi, as the window's export does.
    ASSERT_EQ(run({QStringLiteral("--text"), QStringLiteral("Pozor"), path(QStringLiteral("plain.png"))}).code, ExitOk);
    // 300 / 0.0254 gives 11811 dots per metre.
    EXPECT_EQ(read(path(QStringLiteral("plain.png"))).dotsPerMeterX(), 11811);
    // PDF and SVG: the page is the paper; the size in millimetres from a batch column too.
    QFile csv(path(QStringLiteral("papir.csv")));
    ASSERT_TRUE(csv.open(QIODevice::WriteOnly));
    // The first row takes its size from the paper column, the second from the height in
    // millimetres alone. The batch has no --output-dir, so both files are looked for in the CSV's
    // own folder.
    csv.write("output,format,paper,width-mm,height-mm,text\n"
              "a5,pdf,a5,,,A5\n"
              "uzky,svg,,,200,Úzký\n");
    // Closing writes out what is still buffered; the batch opens the file by its name and would
    // otherwise find it incomplete.
    csv.close();
    ASSERT_EQ(run({QStringLiteral("--batch"), csv.fileName()}).code, ExitOk);
    const ToolResult info = runProgram(QStringLiteral("/usr/bin/pdfinfo"), {path(QStringLiteral("a5.pdf"))});
    // pdfinfo counts in points of 1/72 inch: 148 mm x 72 / 25.4 = 419.528.
    EXPECT_TRUE(info.out.contains("Page size:       419.528 x 592.441 pts")); // 148 x 209 mm
    QFile svg(path(QStringLiteral("uzky.svg")));
    ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
    const QByteArray svgText = svg.readAll();
    EXPECT_TRUE(svgText.contains("height=\"200mm\"")) << svgText.left(300).toStdString();
    // Without --outlines an SVG keeps its words as text, so they can be found in the file.
    EXPECT_TRUE(svgText.contains("Úzký"));
}

TEST_F(ExportRun, APaperPageWithCropMarksAndASheet)
{
    SKIP_WITHOUT_DEBIAN_TOOLS();
    // With -box pdfinfo lists the page boxes besides the page size and the number of pages.
    auto pdfinfo = [&](const QString& file) {
        return QString::fromUtf8(runProgram(QStringLiteral("/usr/bin/pdfinfo"), {QStringLiteral("-box"), file}).out);
    };
    ASSERT_EQ(run({QStringLiteral("--page"), QStringLiteral("a4"), QStringLiteral("--crop-marks"),
                   QStringLiteral("--text"), QStringLiteral("Pozor"), path(QStringLiteral("shop.pdf"))})
                  .code,
              ExitOk);
    const QString shop = pdfinfo(path(QStringLiteral("shop.pdf")));
    // 210 x 297 mm in points: the page is the whole A4 and not the sign. The spaces are matched
    // loosely because pdfinfo pads its columns.
    EXPECT_TRUE(shop.contains(QRegularExpression(QStringLiteral("Page size:\\s+595.276 x 841.89 pts"))))
        << shop.toStdString();
    EXPECT_TRUE(shop.contains(QStringLiteral("TrimBox:"))) << shop.toStdString();
    // Eight 60 mm signs on an A4 on its side, on one sheet; nine take two.
    for (const auto& [copies, pages] : {std::pair{"8", "1"}, std::pair{"9", "2"}}) {
        const QString file = path(QStringLiteral("arch%1.pdf").arg(QLatin1String(copies)));
        ASSERT_EQ(
            run({QStringLiteral("--page"), QStringLiteral("a4"), QStringLiteral("--landscape"),
                 QStringLiteral("--margin"), QStringLiteral("5"), QStringLiteral("--width-mm"), QStringLiteral("60"),
                 QStringLiteral("--sheet"), QLatin1String(copies), QStringLiteral("--crop-marks"), file})
                .code,
            ExitOk);
        // The newline in the pattern ends the number, so one page is not mistaken for ten or more.
        EXPECT_TRUE(
            pdfinfo(file).contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\n").arg(QLatin1String(pages)))))
            << copies;
    }
    // An SVG's text as outlines; a PDF keeps its text.
    ASSERT_EQ(run({QStringLiteral("--outlines"), QStringLiteral("--text"), QStringLiteral("Pozor"),
                   path(QStringLiteral("o.svg"))})
                  .code,
              ExitOk);
    QFile outlined(path(QStringLiteral("o.svg")));
    ASSERT_TRUE(outlined.open(QIODevice::ReadOnly));
    EXPECT_FALSE(outlined.readAll().contains("<text"));
    // Asking for outlines in a PDF is refused as bad usage, not quietly ignored.
    EXPECT_EQ(run({QStringLiteral("--outlines"), path(QStringLiteral("o.pdf"))}).code, ExitUsage);
    // A bitmap has no page, and a sign too large for the paper is said: options to change.
    const Outcome bitmap = run({QStringLiteral("--page"), QStringLiteral("a4"), path(QStringLiteral("x.png"))});
    EXPECT_EQ(bitmap.code, ExitUsage);
    EXPECT_TRUE(bitmap.err.contains(QStringLiteral("--page"))) << bitmap.err.toStdString();
    // 200 mm is wider than an A5, which is 148 mm across.
    const Outcome large = run({QStringLiteral("--page"), QStringLiteral("a5"), QStringLiteral("--width-mm"),
                               QStringLiteral("200"), path(QStringLiteral("x.pdf"))});
    EXPECT_EQ(large.code, ExitUsage);
    EXPECT_TRUE(large.err.contains(QStringLiteral("nevejde"))) << large.err.toStdString();
}

// With --sheet a batch makes one PDF of all its rows instead of a file for each, so the CSV needs
// no output column.
TEST_F(ExportRun, ABatchsRowsGoOnOneSheet)
{
    SKIP_WITHOUT_DEBIAN_TOOLS();
    QFile csv(path(QStringLiteral("stitky.csv")));
    ASSERT_TRUE(csv.open(QIODevice::WriteOnly));
    QByteArray rows = "frame,text\n";
    for (int i = 1; i <= 8; ++i)
        rows += "zakaz,Stroj " + QByteArray::number(i) + "\n";
    csv.write(rows);
    csv.close();
    // Eight labels of 60 x 85 mm on an A4 on its side, with the marks at their shared cut lines.
    const QString pdf = path(QStringLiteral("stitky.pdf"));
    // The 1 after --sheet asks for one copy of each row, so eight rows fill the eight places of
    // the page.
    const QStringList page = {QStringLiteral("--sheet"),     QStringLiteral("1"),           QStringLiteral("--page"),
                              QStringLiteral("a4"),          QStringLiteral("--landscape"), QStringLiteral("--margin"),
                              QStringLiteral("5"),           QStringLiteral("--width-mm"),  QStringLiteral("60"),
                              QStringLiteral("--crop-marks")};
    const Outcome made = run(QStringList{QStringLiteral("--batch"), csv.fileName()} + page + QStringList{pdf});
    ASSERT_EQ(made.code, ExitOk) << made.err.toStdString();
    const QString text =
        QString::fromUtf8(runProgram(QStringLiteral("/usr/bin/pdfinfo"), {QStringLiteral("-box"), pdf}).out);
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\n")))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("TrimBox:")));
    // The dash makes pdftotext write to standard output, where runProgram collects it.
    const QString all =
        QString::fromUtf8(runProgram(QStringLiteral("/usr/bin/pdftotext"), {pdf, QStringLiteral("-")}).out);
    for (int i = 1; i <= 8; ++i)
        EXPECT_TRUE(all.contains(QStringLiteral("Stroj %1").arg(i))) << i << all.toStdString();

    // A row that fails is said and left out; the others are written.
    ASSERT_TRUE(csv.open(QIODevice::Append));
    csv.write("zakaz,\"Chybí\"\"\n"); // an unclosed quote
    csv.close();
    // The first run's PDF must go, or its presence after the second run would prove nothing.
    QFile::remove(pdf);
    const Outcome partly = run(QStringList{QStringLiteral("--batch"), csv.fileName()} + page + QStringList{pdf});
    EXPECT_EQ(partly.code, ExitBatchRows);
    EXPECT_TRUE(partly.err.contains(QStringLiteral("řádek 10"))) << partly.err.toStdString();
    EXPECT_TRUE(QFileInfo::exists(pdf));
    // A sheet is one file of vectors, and only the page is given beside the batch.
    EXPECT_EQ(run({QStringLiteral("--batch"), csv.fileName(), QStringLiteral("--sheet"), QStringLiteral("2"),
                   path(QStringLiteral("a.png"))})
                  .code,
              ExitUsage);
    EXPECT_EQ(run({QStringLiteral("--batch"), csv.fileName(), QStringLiteral("--sheet"), QStringLiteral("2"),
                   QStringLiteral("--frame"), QStringLiteral("zakaz"), pdf})
                  .code,
              ExitUsage);
}

// Broken pictures in a sheet are reported row by row, and the sound rows close up without them.
TEST_F(ExportRun, ASheetLeavesOutEveryRowWhosePictureCannotBeRead)
{
    SKIP_WITHOUT_DEBIAN_TOOLS();
    // Two rows name the same broken file, one a sound picture; each broken row is said on its own.
    QFile::copy(QStringLiteral(TABELKY_FIXTURES_DIR "/bmp-header-only.bmp"), path(QStringLiteral("broken.bmp")));
    solidPicture(QStringLiteral("red.png"), 100, 50, kRed);
    QFile csv(path(QStringLiteral("arch.csv")));
    ASSERT_TRUE(csv.open(QIODevice::WriteOnly));
    csv.write("picture,text\n,Stroj 1\nbroken.bmp,Stroj 2\nred.png,Stroj 3\nbroken.bmp,Stroj 4\n,Stroj 5\n");
    csv.close();
    const QString pdf = path(QStringLiteral("arch.pdf"));
    const Outcome made =
        run({QStringLiteral("--batch"), csv.fileName(), QStringLiteral("--sheet"), QStringLiteral("2"),
             QStringLiteral("--page"), QStringLiteral("a4"), QStringLiteral("--width-mm"), QStringLiteral("60"), pdf});
    EXPECT_EQ(made.code, ExitBatchRows);
    EXPECT_TRUE(made.err.contains(QStringLiteral("řádek 3:"))) << made.err.toStdString();
    EXPECT_TRUE(made.err.contains(QStringLiteral("řádek 5:"))) << made.err.toStdString();
    EXPECT_FALSE(made.err.contains(QStringLiteral("řádek 4:"))) << made.err.toStdString();
    const QString all =
        QString::fromUtf8(runProgram(QStringLiteral("/usr/bin/pdftotext"), {pdf, QStringLiteral("-")}).out);
    // The good rows twice each, in their order; the broken ones nowhere.
    EXPECT_EQ(all.count(QStringLiteral("Stroj 1")), 2) << all.toStdString();
    EXPECT_EQ(all.count(QStringLiteral("Stroj 3")), 2) << all.toStdString();
    EXPECT_EQ(all.count(QStringLiteral("Stroj 5")), 2) << all.toStdString();
    EXPECT_FALSE(all.contains(QStringLiteral("Stroj 2")));
    EXPECT_FALSE(all.contains(QStringLiteral("Stroj 4")));
    // The counts above have already shown that both texts are present, so neither position is the
    // -1 of a text not found.
    EXPECT_LT(all.indexOf(QStringLiteral("Stroj 3")), all.indexOf(QStringLiteral("Stroj 5")));
}

// Runs a batch with two bad rows of five, then one without bad rows, then one whose single row is
// bad, and checks the files, the status and the wording of the closing summary each time.
TEST_F(ExportRun, BatchMakesTheGoodRowsAndReportsTheBadOnes)
{
    QFile::copy(QStringLiteral(TABELKY_FIXTURES_DIR "/bmp-header-only.bmp"), path(QStringLiteral("broken.bmp")));
    solidPicture(QStringLiteral("red.png"), 100, 50, kRed);
    QFile csv(path(QStringLiteral("tabulky.csv")));
    ASSERT_TRUE(csv.open(QIODevice::WriteOnly));
    csv.write("output,frame,picture,text,width\n"
              "a,,red.png,\"Jedna, dvě\",500\n"
              "b,zakaz,broken.bmp,,\n"
              "c,vystraha,,Pozor,1000\n"
              "d,kruh,,,\n"
              "e.bmp,,,,20\n");
    csv.close();
    // Only the name is made up here; the folder does not exist yet, so the batch has to create it.
    const QString out = path(QStringLiteral("vystup"));
    // These settings make even five rows report their progress; the run further down with the
    // default settings must report none.
    const Outcome r =
        run({QStringLiteral("--batch"), csv.fileName(), QStringLiteral("--output-dir"), out}, BatchSettings{2, 0});
    EXPECT_EQ(r.code, ExitBatchRows);

    EXPECT_EQ(read(out + QStringLiteral("/a.png")).size(), QSize(500, 705));
    EXPECT_EQ(at(read(out + QStringLiteral("/a.png")), 250, 250), kRed) << "the picture from the CSV's folder";
    EXPECT_EQ(read(out + QStringLiteral("/c.png")).size(), QSize(1000, 1411));
    EXPECT_EQ(read(out + QStringLiteral("/e.bmp")).size(), QSize(20, 28));
    // A row makes the file that the same options make on the command line.
    ASSERT_EQ(run({QStringLiteral("--picture"), path(QStringLiteral("red.png")), QStringLiteral("--text"),
                   QStringLiteral("Jedna, dvě"), QStringLiteral("--width"), QStringLiteral("500"),
                   path(QStringLiteral("single"))})
                  .code,
              ExitOk);
    // The two files are compared byte for byte. The comparison is made inside EXPECT_TRUE, so a
    // difference does not print both files into the log.
    QFile single(path(QStringLiteral("single.png"))), row(out + QStringLiteral("/a.png"));
    ASSERT_TRUE(single.open(QIODevice::ReadOnly) && row.open(QIODevice::ReadOnly));
    EXPECT_TRUE(single.readAll() == row.readAll());
    EXPECT_FALSE(QFileInfo::exists(out + QStringLiteral("/b.png")));
    EXPECT_FALSE(QFileInfo::exists(out + QStringLiteral("/d.png")));

    EXPECT_TRUE(r.err.contains(QStringLiteral("řádek 3: "))) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral("broken.bmp")));
    EXPECT_TRUE(r.err.contains(QStringLiteral("řádek 5: ")));
    // In a batch the message names the column that holds the bad value; on the command line the
    // same mistake names the option, as the last test shows.
    EXPECT_TRUE(r.err.contains(QStringLiteral("sloupce „frame“")));
    EXPECT_FALSE(r.err.contains(QStringLiteral("řádek 2: ")));
    EXPECT_TRUE(r.err.contains(QStringLiteral("Zpracováno 1 z 5"))) << "progress of a long batch";
    // The total counts all rows, the bad ones included: five rows less two failures make three
    // signs.
    EXPECT_TRUE(r.err.contains(QStringLiteral("vytvořeno 3 z 5 tabulek; chyby na řádcích 3, 5.")))
        << r.err.toStdString();

    // The same batch, short of its bad rows, ends well and reports no progress.
    ASSERT_TRUE(csv.open(QIODevice::WriteOnly | QIODevice::Truncate));
    csv.write("output\nf\ng\n");
    csv.close();
    const Outcome good = run({QStringLiteral("--batch"), csv.fileName(), QStringLiteral("--output-dir"), out});
    EXPECT_EQ(good.code, ExitOk) << good.err.toStdString();
    EXPECT_FALSE(good.err.contains(QStringLiteral("Zpracováno")));
    EXPECT_TRUE(QFileInfo::exists(out + QStringLiteral("/g.png")));
    EXPECT_TRUE(good.err.contains(QStringLiteral("vytvořeno 2 z 2 tabulek."))) << good.err.toStdString();

    // One bad row of one: the words in the singular.
    ASSERT_TRUE(csv.open(QIODevice::WriteOnly | QIODevice::Truncate));
    csv.write("output,frame\nh,kruh\n");
    csv.close();
    const Outcome one = run({QStringLiteral("--batch"), csv.fileName(), QStringLiteral("--output-dir"), out});
    EXPECT_EQ(one.code, ExitBatchRows);
    EXPECT_TRUE(one.err.contains(QStringLiteral("vytvořeno 0 z 1 tabulky; chyba na řádku 2.")))
        << one.err.toStdString();

    // A batch file that is not there is bad usage.
    EXPECT_EQ(run({QStringLiteral("--batch"), path(QStringLiteral("none.csv"))}).code, ExitUsage);
}

// Starts the built program as a process of its own, which also covers what run() bypasses: its
// start without a screen, its real output streams and its exit status.
TEST_F(ExportRun, TheProgramRunsWithoutADisplay)
{
#if defined(_WIN32)
    const QString program = QStringLiteral(TABELKY_BIN_DIR "/tabelky-export.exe");
#else
    const QString program = QStringLiteral(TABELKY_BIN_DIR "/tabelky-export");
#endif
    // Ends the test at once if the program has not been built, before the later checks fail for a
    // less obvious reason.
    ASSERT_TRUE(QFileInfo(program).isExecutable()) << program.toStdString();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // With the display variables and Qt's platform choice taken away, the program gets no help
    // from the tester's session and must manage by itself.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_RUNTIME_DIR"})
        env.remove(QString::fromLatin1(name));
    // Each call replaces both byte arrays with the output of that run, so nothing is carried over
    // from one check to the next.
    auto start = [&](const QStringList& arguments, QByteArray* out, QByteArray* err) {
        const ToolResult r = runProgram(program, arguments, env);
        *out = r.out;
        *err = r.err;
        return r.exitCode;
    };
    QByteArray out, err;
    EXPECT_EQ(start({QStringLiteral("--version")}, &out, &err), 0);
    // Windows ends the line with a carriage return and a newline; they are folded into one newline
    // so that a single expected text serves every system.
    EXPECT_EQ(out.replace("\r\n", "\n"), "tabelky-export 1.0\n") << "a line each, in the system's own line ends";

    // Nothing but the program's own words on standard error.
    EXPECT_EQ(start({QStringLiteral("--frame"), QStringLiteral("zakaz"), QStringLiteral("--text"),
                     QStringLiteral("Zákaz"), path(QStringLiteral("sign"))},
                    &out, &err),
              0);
    EXPECT_TRUE(err.isEmpty()) << err.toStdString();
    EXPECT_EQ(read(path(QStringLiteral("sign.png"))).size(), QSize(500, 705));

    // The status is compared with the plain number a shell would see, and the message must open
    // with the fault itself, with nothing printed before it.
    EXPECT_EQ(start({QStringLiteral("--frame"), QStringLiteral("kruh"), QStringLiteral("x")}, &out, &err), 1);
    EXPECT_TRUE(QString::fromUtf8(err).startsWith(QStringLiteral("Neplatná hodnota „kruh“ volby --frame")))
        << err.toStdString();
}

} // namespace
