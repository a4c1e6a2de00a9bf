// tabelky-export from a saved sign: the sign alone makes the sign the options describe, options
// beside it change only what they name, and a batch makes a series from one sign.

#include "document/Backgrounds.h"
#include "document/SignFile.h"
#include "support/DebianTools.h"
#include "support/Files.h"
#include "tools/export/CommandLine.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct Outcome {
    int code = -1;
    QString err;
};

class ExportSign : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A picture with unequal blocks, so every turn, mirror and mask shows.
        QImage img(120, 80, QImage::Format_RGB32);
        img.fill(Qt::white);
        for (int y = 5; y < 30; ++y)
            for (int x = 8; x < 90; ++x)
                img.setPixel(x, y, qRgb(200, 30, 30));
        for (int y = 40; y < 75; ++y)
            for (int x = 70; x < 110; ++x)
                img.setPixel(x, y, qRgb(30, 60, 220));
        ASSERT_TRUE(img.save(path(QStringLiteral("obr.png"))));
        pictureBytes = fileBytes(path(QStringLiteral("obr.png")));
    }

    Outcome run(const QStringList& arguments)
    {
        Outcome r;
        r.code = runCommandLine(
            arguments, [](const QString&) {}, [&](const QString& t) { r.err += t + QLatin1Char('\n'); }, {});
        return r;
    }
    QString path(const QString& name) const { return dir.filePath(name); }

    // The sign the options below describe, as the window would save it: a warning frame, text in
    // capitals, the picture negated, turned and mirrored, 300 pixels wide, GIF.
    SignDocument designedSign() const
    {
        SignDocument d;
        SignExportSettings& s = d.settings;
        s.frame = FrameWarning;
        s.background = frameBackground(FrameWarning);
        s.textColor = automaticTextColor(s.background);
        s.textSize = 18;
        s.pictureSizePercent = 120;
        s.picturePath = QStringLiteral("obr.png");
        s.pictureData = pictureBytes;
        recordNegative(s.record);
        recordTurn(s.record, 1);
        recordMirrorX(s.record);
        s.transparentColor = kBlack; // white, negated
        s.width = 300;
        s.height = 423;
        d.text = QStringLiteral("POZOR\nNEBEZPEČÍ");
        d.capitals = true;
        d.format = ExportFormat::Gif;
        return d;
    }
    QStringList designedOptions() const
    {
        return {QStringLiteral("--frame"),
                QStringLiteral("vystraha"),
                QStringLiteral("--picture"),
                path(QStringLiteral("obr.png")),
                QStringLiteral("--negative"),
                QStringLiteral("--turn"),
                QStringLiteral("90"),
                QStringLiteral("--mirror-x"),
                QStringLiteral("--text-size"),
                QStringLiteral("18"),
                QStringLiteral("--picture-size"),
                QStringLiteral("120"),
                QStringLiteral("--width"),
                QStringLiteral("300"),
                QStringLiteral("--capitals"),
                QStringLiteral("--format"),
                QStringLiteral("gif")};
    }
    QString savedSign()
    {
        const QString file = path(QStringLiteral("navrh.tabelka"));
        writeSignFile(designedSign(), file);
        return file;
    }

    QTemporaryDir dir;
    QByteArray pictureBytes;
};

TEST_F(ExportSign, SignAloneMakesTheSignItsOptionsMake)
{
    const QString sign = savedSign();
    // The sign needs no picture file: its picture is inside.
    ASSERT_TRUE(QFile::remove(path(QStringLiteral("obr.png"))));
    Outcome r = run({QStringLiteral("--sign"), sign, path(QStringLiteral("ze-souboru"))});
    ASSERT_EQ(r.code, ExitOk) << r.err.toStdString();
    const QByteArray fromSign = fileBytes(path(QStringLiteral("ze-souboru.gif")));
    ASSERT_FALSE(fromSign.isEmpty()) << "the sign's format names the extension";

    // The options need the picture file.
    QFile f(path(QStringLiteral("obr.png")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(pictureBytes);
    f.close();
    r = run(designedOptions() + QStringList{QStringLiteral("--text"), QStringLiteral("Pozor\\nnebezpečí"),
                                            path(QStringLiteral("z-voleb"))});
    ASSERT_EQ(r.code, ExitOk) << r.err.toStdString();
    EXPECT_EQ(fromSign, fileBytes(path(QStringLiteral("z-voleb.gif"))));
}

TEST_F(ExportSign, OptionsBesideTheSignChangeOnlyWhatTheyName)
{
    const QString sign = savedSign();
    const struct {
        const char* name;
        QStringList extra; // given beside the sign and added to the sign's options alike
        QString text;      // the text the options give
    } cases[] = {
        {"text", {QStringLiteral("--text"), QStringLiteral("Jiný text")}, QStringLiteral("Jiný text")},
        {"frame", {QStringLiteral("--frame"), QStringLiteral("zakaz")}, QStringLiteral("Pozor\\nnebezpečí")},
        {"more operations",
         {QStringLiteral("--negative"), QStringLiteral("--turn"), QStringLiteral("180")},
         QStringLiteral("Pozor\\nnebezpečí")},
        {"size and format",
         {QStringLiteral("--width"), QStringLiteral("200"), QStringLiteral("--format"), QStringLiteral("png")},
         QStringLiteral("Pozor\\nnebezpečí")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList withSign{QStringLiteral("--sign"), sign};
        withSign << c.extra << path(QStringLiteral("a"));
        Outcome r = run(withSign);
        ASSERT_EQ(r.code, ExitOk) << r.err.toStdString();
        // The later of two equal options holds, so the extra ones override the designed ones.
        QStringList options = designedOptions();
        options << QStringLiteral("--text") << c.text << c.extra << path(QStringLiteral("b"));
        r = run(options);
        ASSERT_EQ(r.code, ExitOk) << r.err.toStdString();
        const QString ext = c.extra.contains(QStringLiteral("png")) ? QStringLiteral(".png") : QStringLiteral(".gif");
        const QByteArray a = fileBytes(path(QStringLiteral("a") + ext));
        ASSERT_FALSE(a.isEmpty());
        EXPECT_EQ(a, fileBytes(path(QStringLiteral("b") + ext)));
        QFile::remove(path(QStringLiteral("a") + ext));
        QFile::remove(path(QStringLiteral("b") + ext));
    }
}

TEST_F(ExportSign, BatchMakesASeriesFromOneSign)
{
    savedSign();
    QByteArray csv = "output,sign,text\n";
    for (int i = 1; i <= 10; ++i)
        csv += "cedule" + QByteArray::number(i) + ",navrh.tabelka,Sklad " + QByteArray::number(i) + "\n";
    csv += "chybna,neni.tabelka,X\n"; // line 12: a sign that is not there
    QFile f(path(QStringLiteral("serie.csv")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(csv);
    f.close();
    const Outcome r = run({QStringLiteral("--batch"), path(QStringLiteral("serie.csv")), QStringLiteral("--output-dir"),
                           path(QStringLiteral("tisk"))});
    EXPECT_EQ(r.code, ExitBatchRows);
    EXPECT_TRUE(r.err.contains(QStringLiteral("řádek 12: "))) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral("neni.tabelka"))) << r.err.toStdString();
    for (int i = 1; i <= 10; ++i) {
        SCOPED_TRACE(i);
        const QString single = path(QStringLiteral("jedna%1").arg(i));
        ASSERT_EQ(run({QStringLiteral("--sign"), path(QStringLiteral("navrh.tabelka")), QStringLiteral("--text"),
                       QStringLiteral("Sklad %1").arg(i), single})
                      .code,
                  ExitOk);
        const QByteArray made = fileBytes(path(QStringLiteral("tisk/cedule%1.gif").arg(i)));
        ASSERT_FALSE(made.isEmpty());
        EXPECT_EQ(made, fileBytes(single + QStringLiteral(".gif")));
    }
}

TEST_F(ExportSign, SignSavedAsPdfKeepsItsPaperUnlessAnotherIsGiven)
{
    SKIP_WITHOUT_DEBIAN_TOOLS();
    SignDocument d = designedSign();
    d.format = ExportFormat::Pdf;
    d.page = {148, 209}; // A5
    const QString sign = path(QStringLiteral("a5.tabelka"));
    writeSignFile(d, sign);
    const auto pageOf = [](const QString& pdf) {
        QProcess info;
        info.start(QStringLiteral("/usr/bin/pdfinfo"), {pdf});
        EXPECT_TRUE(info.waitForFinished(60000));
        const QByteArray out = info.readAllStandardOutput();
        const int at = out.indexOf("Page size:");
        return at < 0 ? QByteArray() : out.mid(at, out.indexOf('\n', at) - at).simplified();
    };
    Outcome r = run({QStringLiteral("--sign"), sign, path(QStringLiteral("znacka"))});
    ASSERT_EQ(r.code, ExitOk) << r.err.toStdString();
    EXPECT_EQ(pageOf(path(QStringLiteral("znacka.pdf"))),
              QByteArray("Page size: 419.528 x 592.441 pts")); // 148 x 209 mm
    r = run(
        {QStringLiteral("--sign"), sign, QStringLiteral("--paper"), QStringLiteral("a4"), path(QStringLiteral("a4"))});
    ASSERT_EQ(r.code, ExitOk) << r.err.toStdString();
    EXPECT_EQ(pageOf(path(QStringLiteral("a4.pdf"))), QByteArray("Page size: 595.276 x 839.055 pts")); // 210 x 296 mm
}

TEST_F(ExportSign, UnreadableSignsStopWithAMessage)
{
    QFile bad(path(QStringLiteral("zla.tabelka")));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("{\"type\": \"tabelka\", \"version\": 1}");
    bad.close();
    const struct {
        QString file;
        const char* expected;
    } cases[] = {{path(QStringLiteral("zla.tabelka")), "chybí v ní údaj"},
                 {path(QStringLiteral("neni.tabelka")), "neni.tabelka"}};
    for (const auto& c : cases) {
        const Outcome r = run({QStringLiteral("--sign"), c.file, path(QStringLiteral("x.png"))});
        EXPECT_EQ(r.code, ExitPicture);
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.expected))) << r.err.toStdString();
        EXPECT_FALSE(QFile::exists(path(QStringLiteral("x.png"))));
    }
    // Picture operations beside a sign without a picture still need a picture.
    SignDocument blank;
    writeSignFile(blank, path(QStringLiteral("prazdna.tabelka")));
    const Outcome r = run({QStringLiteral("--sign"), path(QStringLiteral("prazdna.tabelka")),
                           QStringLiteral("--negative"), path(QStringLiteral("x.png"))});
    EXPECT_EQ(r.code, ExitUsage);
}

} // namespace
