// The one export of a sign to a file, and the format table every reader of a format name uses.

#include "export/ExportFile.h"
#include "pixels/Errors.h"
#include "support/Files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Exports signs to files in a temporary directory and checks the results, then checks the table
// that maps texts to formats. Each export test builds settings, passes them through resolveSign,
// which yields the sign together with its pictures, and hands that to exportSignToFile. An
// optional last argument is a slot that receives the drawn picture, and the tests compare its
// pointer before and after to see whether it was replaced. The table tests need no files and run
// without the fixture.
class ExportFileTest : public ::testing::Test {
protected:
    // Writes a real PNG when a picture is wanted, so the path can be read until a test deletes it.
    // The helper returns a value, so it can only use EXPECT, and a failed save does not stop the
    // test.
    SignExportSettings settings(bool withPicture)
    {
        SignExportSettings s;
        s.width = 301;
        s.height = 424;
        s.frame = FrameProhibition;
        s.lines = {QStringLiteral("ZÁKAZ"), QStringLiteral("vstupu")};
        if (withPicture) {
            QImage img(60, 40, QImage::Format_RGB32);
            img.fill(QColor(200, 30, 40));
            s.picturePath = dir.filePath(QStringLiteral("pictogram.png"));
            EXPECT_TRUE(img.save(s.picturePath, "PNG"));
            // The 60 x 40 picture becomes 40 x 60 after this turn, so its height is the longer
            // side.
            s.record.quarterTurns = 1;
        }
        return s;
    }

    // googletest builds a new fixture for each test, so every test gets an empty directory, which
    // is deleted with its files when the test ends.
    QTemporaryDir dir;
};

// A resolved sign carries its picture as read: every format is written from it after the file has
// gone, and nothing decodes the picture again, whether it is pixels or a drawing.
TEST_F(ExportFileTest, EveryFormatIsDrawnFromTheResolvedSignWithoutItsFile)
{
    SignExportSettings bitmap = settings(true);
    SignExportSettings drawing = settings(false);
    drawing.picturePath = dir.filePath(QStringLiteral("elektrina.svg"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(TABELKY_SOURCE_DIR "/tabelky/elektrina.svg"), drawing.picturePath));
    for (const SignExportSettings& s : {bitmap, drawing}) {
        SCOPED_TRACE(s.picturePath.toStdString());
        const ResolvedSign sign = resolveSign(s);
        // With the file gone, an exporter that went back to the path would find nothing to read.
        ASSERT_TRUE(QFile::remove(s.picturePath));
        // Taken after resolveSign, so the decoding done there is not counted; the comparison at
        // the end of the loop covers the exports alone.
        const long long decodes = PictureSource::decodeCount();
        for (const ExportFormat format : {ExportFormat::Png, ExportFormat::Pdf, ExportFormat::Svg}) {
            const QString path =
                dir.filePath(QStringLiteral("bez-souboru") + QLatin1String(exportFormatInfo(format).extension));
            ExportFileOptions options;
            options.page = {100, 141};
            std::unique_ptr<Bitmap> kept;
            exportSignToFile(sign, format, path, options, nullptr, &kept);
            // QFileInfo gives size 0 for a file that does not exist, so this catches a missing
            // file as well as an empty one.
            EXPECT_GT(QFileInfo(path).size(), 0) << path.toStdString();
        }
        // The largest size draws the pictogram at its place, a slab at a time.
        SignExportSettings large = sign.settings;
        large.width = 2000;
        large.height = 2821;
        // Passing sign.pictures lets the changed size be resolved from the pictures already read,
        // as the file is no longer there.
        exportSignToFile(resolveSign(large, sign.pictures), ExportFormat::Bmp,
                         dir.filePath(QStringLiteral("velka.bmp")), {});
        EXPECT_EQ(PictureSource::decodeCount(), decodes);
    }
}

// The window keeps the pictogram at export scale, the tool draws with a lighter one: the files
// must not differ, and only an export from pixels hands a picture over.
TEST_F(ExportFileTest, TheWindowsAndTheToolsExportWriteTheSameFile)
{
    for (const bool withPicture : {true, false})
        for (const ExportFormatInfo& f : exportFormats()) {
            const SignExportSettings s = settings(withPicture);
            const std::string what = std::string(f.name) + (withPicture ? " with a picture" : " blank");
            const QString kept = dir.filePath(QStringLiteral("kept") + QLatin1String(f.extension));
            const QString plain = dir.filePath(QStringLiteral("plain") + QLatin1String(f.extension));
            const ExportFileOptions options{{}, {100, 141}, {}};
            auto before = std::make_unique<Bitmap>(3, 3);
            // Moving a unique_ptr keeps the address, so this still identifies the bitmap that
            // starts in the slot. It is only compared, never dereferenced, because the export may
            // free that bitmap.
            const Bitmap* const untouched = before.get();
            std::unique_ptr<Bitmap> picture = std::move(before);
            exportSignToFile(resolveSign(s), f.format, kept, options, nullptr, &picture);
            exportSignToFile(resolveSign(s), f.format, plain, options);
            const QByteArray a = fileBytes(kept);
            ASSERT_FALSE(a.isEmpty()) << what;
            // Pixel formats are compared byte for byte; PDF and SVG are recognised by a marker in
            // their content.
            if (f.format == ExportFormat::Pdf)
                EXPECT_TRUE(a.startsWith("%PDF")) << what;
            else if (f.format == ExportFormat::Svg)
                EXPECT_TRUE(a.contains("<svg")) << what;
            else
                EXPECT_TRUE(a == fileBytes(plain)) << what;
            if (isVectorFormat(f.format)) {
                EXPECT_EQ(picture.get(), untouched) << what;
            } else {
                ASSERT_NE(picture.get(), untouched) << what;
                // The longer side is scaled to the sign's width: the turned 40 x 60 picture must
                // come out 301 high.
                EXPECT_EQ(std::max(picture->width(), picture->height()), s.width) << what;
            }
        }
}

TEST_F(ExportFileTest, AFailedExportWritesNothingAndKeepsThePicture)
{
    const QString path = dir.filePath(QStringLiteral("missing/sign.png"));
    auto picture = std::make_unique<Bitmap>(3, 3);
    const Bitmap* const before = picture.get();
    // The directory "missing" was never created, so the picture can be drawn but the file cannot
    // be opened for writing.
    EXPECT_THROW(exportSignToFile(resolveSign(settings(true)), ExportFormat::Png, path, {}, nullptr, &picture),
                 ImageWriteError);
    EXPECT_EQ(picture.get(), before);
    EXPECT_FALSE(QFile::exists(path));

    SignExportSettings unreadable = settings(false);
    unreadable.picturePath = dir.filePath(QStringLiteral("gone.png"));
    const QString target = dir.filePath(QStringLiteral("sign.png"));
    // resolveSign runs inside the expectation, so the error counts whether it comes from resolving
    // or from exporting.
    EXPECT_THROW(exportSignToFile(resolveSign(unreadable), ExportFormat::Png, target, {}, nullptr, &picture),
                 PictureReadError);
    EXPECT_EQ(picture.get(), before);
    EXPECT_FALSE(QFile::exists(target));
}

// Sign files and the tool take the lower-case name exactly (the tool trims first), the remembered
// settings the label, the tool's output name its extension in any letter case.
TEST(ExportFormatTable, EachReaderFindsTheFormatsByItsOwnRule)
{
    // One column per reader; nullopt means that reader must refuse the text.
    struct Case {
        const char* text;
        std::optional<ExportFormat> byName, byLabel, byFileName;
    };
    const Case cases[] = {
        {"jpg", ExportFormat::Jpg, std::nullopt, std::nullopt},
        {"JPG", std::nullopt, ExportFormat::Jpg, std::nullopt},
        {"jpeg", std::nullopt, std::nullopt, std::nullopt},
        {" png", std::nullopt, std::nullopt, std::nullopt},
        {"svg", ExportFormat::Svg, std::nullopt, std::nullopt},
        {"sign.SVG", std::nullopt, std::nullopt, ExportFormat::Svg},
        {"sign.tar.gif", std::nullopt, std::nullopt, ExportFormat::Gif},
        {"sign.jpeg", std::nullopt, std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromLatin1(c.text);
        // Every text goes to all three readers, so a row also pins the refusals: "svg" is a name,
        // but neither a label nor a file name with an extension.
        EXPECT_EQ(exportFormatOfName(text), c.byName) << c.text;
        EXPECT_EQ(exportFormatOfLabel(text), c.byLabel) << c.text;
        EXPECT_EQ(exportFormatOfFileName(text), c.byFileName) << c.text;
    }
    // The order is checked too, and names and labels must list the formats in the same one.
    EXPECT_EQ(exportFormatLabels(), QStringList({"BMP", "JPG", "GIF", "PNG", "PDF", "SVG"}));
    EXPECT_EQ(exportFormatNames(), QStringList({"bmp", "jpg", "gif", "png", "pdf", "svg"}));
    for (const ExportFormatInfo& f : exportFormats()) {
        // The filter text repeats the label and extension, so a change to either in the table must
        // be made here as well.
        EXPECT_EQ(QString::fromLatin1(f.dialogFilter),
                  QStringLiteral("Tabelka %1|*%2").arg(QLatin1String(f.label), formatExtension(f.format)));
        EXPECT_EQ(isVectorFormat(f.format), f.format == ExportFormat::Pdf || f.format == ExportFormat::Svg);
    }
}

} // namespace
