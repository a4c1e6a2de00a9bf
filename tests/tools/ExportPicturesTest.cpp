// tabelky-export and the pictures: --list-pictures lists what the window's list shows, with the
// catalogue's family and title, and a JPEG picture is drawn as it stands.

#include "ToolRun.h"
#include "pictures/PictureLoader.h"
#include "support/Files.h"
#include "tools/export/Pictures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdlib>

namespace {

TEST(ListPictures, GivesEveryPictureTheListShowsWithItsCatalogueLine)
{
    QTemporaryDir dir;
    const QDir d(dir.path());
    for (const char* name : {"zakaz.svg", "Hydrant.png", "foto.jpg", "sken.jpeg", "stary.bmp", "FOTO.JPG", "velky.PNG",
                             ".skryty.png", "poznamky.txt", "bez-pripony"})
        writeFile(d.filePath(QString::fromLatin1(name)), "x");
    ASSERT_TRUE(d.mkdir(QStringLiteral("slozka.png")));
    writeFile(d.filePath(QStringLiteral("katalog.tsv")), "zakaz.svg\tzakazove\tZákaz vstupu\tvstup\n"
                                                         "Hydrant.png\tpozarni\tPožární hydrant\n"
                                                         "chybi.svg\tpozarni\tV katalogu, ale ne ve složce\n");

    // Sorted as the window sorts, whatever the letter case; the pictures the catalogue does not
    // name keep their place with empty fields; capital extensions, hidden files, folders and
    // other files are not pictures.
    EXPECT_EQ(pictureListText(dir.path()).split(QLatin1Char('\n')),
              (QStringList{"foto.jpg\t\t", "Hydrant.png\tpozarni\tPožární hydrant", "sken.jpeg\t\t", "stary.bmp\t\t",
                           "zakaz.svg\tzakazove\tZákaz vstupu"}));
}

TEST(ListPictures, ListsTheShippedPictogramsBesideTheProgram)
{
    const ToolOutcome r = runTool({QStringLiteral("--list-pictures")});
    ASSERT_EQ(r.code, ExitOk) << r.err.toStdString();
    const QStringList lines = r.out.trimmed().split(QLatin1Char('\n'));
    const QStringList shipped = QDir(QStringLiteral(TABELKY_SOURCE_DIR "/tabelky"))
                                    .entryList({QStringLiteral("*.svg")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    ASSERT_GE(shipped.size(), 100);
    ASSERT_EQ(lines.size(), shipped.size());
    for (int i = 0; i < lines.size(); ++i) {
        const QStringList fields = lines[i].split(QLatin1Char('\t'));
        ASSERT_EQ(fields.size(), 3) << lines[i].toStdString();
        EXPECT_EQ(fields[0], shipped[i]);
        EXPECT_FALSE(fields[1].isEmpty() || fields[2].isEmpty()) << "every shipped pictogram has its catalogue line";
    }
    EXPECT_TRUE(lines.contains(QStringLiteral("pozarni-hydrant.svg\tpozarni\tPožární hydrant"))) << r.out.toStdString();
}

// A name --list-pictures gives is taken by --picture, --pictures and a batch's picture column from
// wherever the tool runs; a file of that name where it runs comes first, and a name of nothing
// is still refused.
TEST(ListPictures, ItsBareNamesAreTakenByThePictureOptions)
{
    QTemporaryDir dir;
    // Named in full before the tool moves: on Windows a name from the root is on the current drive.
    const QString full = QFileInfo(QStringLiteral(TABELKY_SOURCE_DIR "/tabelky/zakaz-koureni.svg")).absoluteFilePath();
    const QString other = QFileInfo(QStringLiteral(TABELKY_SOURCE_DIR "/tabelky/zakaz-vstupu.svg")).absoluteFilePath();
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    const auto sign = [&](const QStringList& picture, const char* file) {
        const QString out = dir.filePath(QString::fromLatin1(file));
        const ToolOutcome r =
            runTool(picture + QStringList{"--frame", "zakaz", "--text", "Pozor", "--width", "200", out});
        EXPECT_EQ(r.code, ExitOk) << file << ": " << r.err.toStdString();
        return QImage(out);
    };
    const QImage byPath = sign({"--picture", full}, "cesta.png");
    ASSERT_FALSE(byPath.isNull());
    EXPECT_EQ(sign({"--picture", "zakaz-koureni.svg"}, "jmeno.png"), byPath);
    const QImage two = sign(
        {"--picture", "zakaz-koureni.svg", "--pictures", "zakaz-vstupu.svg", "--layout", "vice-symbolu"}, "dva.png");
    EXPECT_EQ(two, sign({"--picture", full, "--pictures", other, "--layout", "vice-symbolu"}, "dva-cestou.png"));
    writeFile(dir.filePath(QStringLiteral("davka.csv")),
              "output,picture,frame,text,width\nradek,zakaz-koureni.svg,zakaz,Pozor,200\n");
    EXPECT_EQ(runTool({QStringLiteral("--batch"), dir.filePath(QStringLiteral("davka.csv"))}).code, ExitOk);
    EXPECT_EQ(QImage(dir.filePath(QStringLiteral("radek.png"))), byPath);
    // A picture of that name where the tool runs is the one meant.
    QFile::copy(other, dir.filePath(QStringLiteral("zakaz-koureni.svg")));
    EXPECT_NE(sign({"--picture", "zakaz-koureni.svg"}, "zdejsi.png"), byPath);
    const ToolOutcome none = runTool(
        {QStringLiteral("--picture"), QStringLiteral("zadny-takovy.svg"), dir.filePath(QStringLiteral("nic.png"))});
    EXPECT_NE(none.code, ExitOk);
    EXPECT_TRUE(none.err.contains(QStringLiteral("„zadny-takovy.svg“ neexistuje"))) << none.err.toStdString();
    QDir::setCurrent(previous);
}

TEST(ExportJpegPicture, IsDrawnUprightOnTheSign)
{
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("sign.png"));
    // Stored a quarter turn away, with the EXIF orientation that turns it back.
    const ToolOutcome r = runTool(
        {QStringLiteral("--picture"), QStringLiteral(TABELKY_FIXTURES_DIR "/jpeg/jpeg-orientation-6.jpg"), out});
    ASSERT_EQ(r.code, ExitOk) << r.err.toStdString();
    const QImage img(out);
    ASSERT_EQ(img.size(), QSize(500, 705));
    // The 3:2 picture of six blocks (red, green, blue over yellow, black, white) fills the
    // square's 478 pixels across and about 319 down, from about y = 91.
    const struct {
        int x, y;
        QRgb colour;
    } blocks[] = {
        {90, 170, 0xFF0000}, {250, 170, 0x00FF00}, {410, 170, 0x0000FF}, {90, 330, 0xFFFF00}, {250, 330, 0x000000}};
    for (const auto& b : blocks) {
        const QRgb p = img.pixel(b.x, b.y);
        // A JPEG's colours come back within a few levels.
        EXPECT_LE(std::abs(qRed(p) - qRed(b.colour)), 8) << b.x << "," << b.y;
        EXPECT_LE(std::abs(qGreen(p) - qGreen(b.colour)), 8) << b.x << "," << b.y;
        EXPECT_LE(std::abs(qBlue(p) - qBlue(b.colour)), 8) << b.x << "," << b.y;
    }
}

} // namespace
