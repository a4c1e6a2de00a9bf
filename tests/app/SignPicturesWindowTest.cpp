// A sign of several pictures in the window: opened, kept through undo, saved and kept by the
// recovery copy with every picture, and a new sign starting with one.
#include "WindowFixture.h"

#include "document/SignFile.h"
#include "support/Files.h"
#include "support/TestPictures.h"

#include <QFile>

namespace {

QImage solid(int w, int h, QRgb colour)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(colour);
    return img;
}

// A sign of three pictures: a PNG, the blank square keyed and turned, another PNG mirrored.
SignDocument threePictureSign()
{
    SignDocument d;
    d.text = QStringLiteral("Používejte ochranné pomůcky");
    std::vector<SignPicture> pictures(3);
    pictures[0].path = QStringLiteral("první.png");
    pictures[0].data = pngBytes(solid(40, 40, qRgb(200, 0, 0)));
    pictures[0].sizePercent = 90;
    pictures[1].blankKeyed = true;
    recordTurn(pictures[1].record, 1);
    pictures[2].path = QStringLiteral("třetí.png");
    pictures[2].data = pngBytes(solid(20, 40, qRgb(0, 0, 200)));
    recordMirrorX(pictures[2].record);
    pictures[2].transparentColor = kBlack;
    pictures[2].sizePercent = 120;
    setSignPictures(d, pictures, 0);
    return parseSignFile(signFileBytes(d), QStringLiteral("tři.tabelka")); // decoded, as opened
}

class SignPicturesWindowTest : public WindowTest {
protected:
    QTemporaryDir outDir;
};

TEST_F(SignPicturesWindowTest, EveryPictureGoesThroughOpeningUndoSavingAndRecovery)
{
    const SignDocument sign = threePictureSign();
    const QString path = outDir.filePath(QStringLiteral("tři.tabelka"));
    writeSignFile(sign, path);
    dialogs->openNames.push_back(path);
    form->SignOpenAction->trigger();
    ASSERT_TRUE(dialogs->errors.isEmpty()) << dialogs->errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(form->document() == sign);
    EXPECT_EQ(signPictureCount(form->document().settings), 3);

    // A change and its undo leave the later pictures as they were.
    typeInto(form->memo, QStringLiteral("!"));
    EXPECT_FALSE(form->document() == sign);
    form->UndoAction->trigger();
    EXPECT_TRUE(form->document() == sign);

    // Saved under another name: the same file, every picture in it.
    const QString again = outDir.filePath(QStringLiteral("znovu.tabelka"));
    dialogs->saveNames.push_back(again);
    form->SignSaveAsAction->trigger();
    ASSERT_TRUE(dialogs->errors.isEmpty()) << dialogs->errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(fileBytes(again), fileBytes(path));
    EXPECT_TRUE(readSignFile(again) == sign);

    // A change saved over the file keeps every picture beside it.
    typeInto(form->memo, QStringLiteral("?"));
    form->SignSaveAction->trigger();
    const SignDocument saved = readSignFile(again);
    EXPECT_EQ(saved.text, sign.text + QStringLiteral("?"));
    EXPECT_EQ(signPictures(saved), signPictures(sign));

    // A new sign has its one picture.
    dialogs->saveChangesAnswers.push_back(SaveChanges::Discard);
    form->SignNewAction->trigger();
    EXPECT_EQ(signPictureCount(form->document().settings), 1);
    EXPECT_TRUE(form->document().settings.picturePath.isEmpty());
}

// A picture chosen from the folder, then kept in a sign file of several pictures: saving takes
// each picture's bytes as read, so the file needs none of the picture files again.
TEST_F(SignPicturesWindowTest, SavingTakesTheBytesOfEveryPictureChosenFromTheFolder)
{
    SignDocument sign = threePictureSign();
    std::vector<SignPicture> list = signPictures(sign);
    const QString onDisk = pictures.filePath(QStringLiteral("zdisku.png"));
    const QByteArray bytes = pngBytes(solid(10, 10, qRgb(0, 150, 0)));
    writeFile(onDisk, bytes);
    // As the window holds a picture chosen from the list: its path, and its source as read then.
    list[1].path = onDisk;
    list[1].source = PictureSource::fromFile(onDisk);
    list[1].blankKeyed = false;
    setSignPictures(sign, list, 0);
    form->applySignDocument(sign);
    ASSERT_TRUE(QFile::remove(onDisk));
    const QString path = outDir.filePath(QStringLiteral("zdisku.tabelka"));
    dialogs->saveNames.push_back(path);
    form->SignSaveAsAction->trigger();
    ASSERT_TRUE(dialogs->errors.isEmpty()) << dialogs->errors.join(QLatin1Char('\n')).toStdString();
    const SignDocument saved = readSignFile(path);
    ASSERT_EQ(saved.settings.otherPictures.size(), 2u);
    EXPECT_EQ(saved.settings.otherPictures[0].path, QStringLiteral("zdisku.png"));
    EXPECT_EQ(saved.settings.otherPictures[0].data, bytes);
}

} // namespace
