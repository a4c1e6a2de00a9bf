// tabelky-export and the pictures: --list-pictures lists what the window's list shows, with the
// catalogue's family and title, and a JPEG picture is drawn as it stands.

#include "ToolRun.h"
#include "pictures/PictureLoader.h"
#include "support/Files.h"
#include "tools/export/Pictures.h"

#include <QDir>
#include <QFile>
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
