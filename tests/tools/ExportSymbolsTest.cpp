// tabelky-export's signs of several symbols: the later pictures given as a list or taken from a
// saved sign, the count of symbols, and a batch's columns for both, each the same sign by every way.
#include "ToolRun.h"

#include "support/Files.h"

#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QString kPictograms = QStringLiteral(TABELKY_SOURCE_DIR "/tabelky/");

// Named in full, with the drive on Windows: a name without one is taken on the drive of the batch.
QString pictogram(const char* name) { return QFileInfo(kPictograms + QString::fromLatin1(name)).absoluteFilePath(); }

class ExportSymbols : public ::testing::Test {
protected:
    QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }

    QImage exported(QStringList arguments, const char* name)
    {
        arguments << QStringLiteral("--width") << QStringLiteral("600") << path(name);
        const ToolOutcome r = runTool(arguments);
        EXPECT_EQ(r.code, 0) << r.err.toStdString();
        return QImage(path(name) + QStringLiteral(".png"));
    }

    QTemporaryDir dir;
};

TEST_F(ExportSymbols, TheSameSymbolsByTheirListTheirCountASavedSignAndABatch)
{
    const QStringList look{QStringLiteral("--frame"),    QStringLiteral("prikaz"),
                           QStringLiteral("--standard"), QStringLiteral("--fit"),
                           QStringLiteral("--text"),     QStringLiteral("Používejte\\nochranné pomůcky"),
                           QStringLiteral("--format"),   QStringLiteral("png")};
    // The shipped sign of four symbols, cut to two, is its first two pictures given as options.
    const QImage fromTemplate =
        exported({QStringLiteral("--template"), QStringLiteral("pouzivejte-ochranne-pomucky"),
                  QStringLiteral("--symbols"), QStringLiteral("2"), QStringLiteral("--format"), QStringLiteral("png")},
                 "vzor");
    const QImage fromOptions = exported(QStringList{QStringLiteral("--picture"), pictogram("ochrana-hlavy.svg"),
                                                    QStringLiteral("--pictures"), pictogram("ochrana-oci.svg")}
                                            << look,
                                        "volby");
    ASSERT_FALSE(fromOptions.isNull());
    EXPECT_EQ(fromOptions.width(), 600);
    EXPECT_EQ(fromOptions.height(), 424) << "297 : 210, chosen with the pictures";
    EXPECT_EQ(fromTemplate, fromOptions);

    // Two pictures and a count of three: the third symbol is the blank square, which on the
    // mandatory disc shows white in its middle.
    const QImage three =
        exported(QStringList{QStringLiteral("--picture"), pictogram("ochrana-hlavy.svg"), QStringLiteral("--pictures"),
                             pictogram("ochrana-oci.svg"), QStringLiteral("--symbols"), QStringLiteral("3")}
                     << look,
                 "tri");
    ASSERT_FALSE(three.isNull());
    const int side = 10 * 600 / 34; // three squares and four gaps of a tenth
    const int gap = (side + 5) / 10;
    const int left = (600 - 3 * side - 2 * gap) / 2;
    EXPECT_EQ(three.pixel(left + 2 * (side + gap) + side / 2, gap + side / 2), qRgb(255, 255, 255));
    EXPECT_NE(three.pixel(left + 2 * (side + gap) + side / 10, gap + side / 2), qRgb(255, 255, 255))
        << "the disc around it";

    // A batch's columns give the same sign as the options.
    const QString csv = path("davka.csv");
    writeFile(csv, QStringLiteral("output,picture,pictures,frame,standard,fit,text,width,format\n"
                                  "radek,%1,%2,prikaz,1,1,Používejte\\nochranné pomůcky,600,png\n")
                       .arg(pictogram("ochrana-hlavy.svg"), pictogram("ochrana-oci.svg"))
                       .toUtf8());
    const ToolOutcome r = runTool({QStringLiteral("--batch"), csv, QStringLiteral("--output-dir"), dir.path()});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(QImage(path("radek.png")), fromOptions);
}

} // namespace
