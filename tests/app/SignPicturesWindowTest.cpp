// A sign of several pictures in the window: opened, kept through undo, saved and kept by the
// recovery copy with every picture, and a new sign starting with one.
#include "WindowFixture.h"

#include "document/SignFile.h"
#include "pictures/PictureSource.h"
#include "support/Files.h"
#include "support/TestPictures.h"

#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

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

// Four pictures of a block each in its colour, on white.
class SymbolsWindowTest : public WindowTest {
protected:
    void SetUp() override
    {
        const struct {
            const char* name;
            QRgb colour;
        } blocks[] = {
            {"cervena.png", qRgb(200, 0, 0)}, {"modra.png", qRgb(0, 0, 200)}, {"zluta.png", qRgb(230, 200, 0)}};
        for (const auto& b : blocks) {
            QImage img(80, 80, QImage::Format_RGB32);
            img.fill(Qt::white);
            QPainter p(&img);
            p.fillRect(QRect(10, 10, 60, 60), QColor::fromRgb(b.colour));
            p.end();
            ASSERT_TRUE(img.save(pictures.filePath(QString::fromLatin1(b.name))));
        }
        openWindow();
    }

    int pictureCount() const { return signPictureCount(form->document().settings); }
    // The pictures in their order.
    std::vector<SignPicture> signList() const { return signPictures(form->document()); }
    // The middle of symbol `i`'s square in the preview.
    QPoint symbolCentre(int i) const
    {
        const Rect& r = form->previewLayout().symbols.at(static_cast<size_t>(i));
        return QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    }
    Color symbolPixel(int i)
    {
        const QPoint c = symbolCentre(i);
        return previewPixel(c.x(), c.y());
    }
    void pressKey(int key, Qt::KeyboardModifiers modifiers)
    {
        QTest::keyClick(form->memo, static_cast<Qt::Key>(key), modifiers);
    }
};

TEST_F(SymbolsWindowTest, EachSymbolKeepsItsOwnPictureSizeAndOperations)
{
    typeInto(form->memo, QStringLiteral("Používejte ochranné pomůcky"));
    form->LayoutActions.at(static_cast<size_t>(SignLayoutKind::MultiSymbol))->trigger();
    EXPECT_EQ(form->document().settings.layout, SignLayoutKind::MultiSymbol);
    EXPECT_EQ(symbolCountOf(pictureCount()), 2) << "a sign of several symbols has two at least";
    EXPECT_TRUE(form->SymbolCountActions[0]->isChecked());
    EXPECT_TRUE(form->SymbolActions[0]->isChecked());
    EXPECT_FALSE(form->SymbolActions[2]->isVisible());
    ASSERT_TRUE(form->Image1->mark().has_value());
    EXPECT_EQ(*form->Image1->mark(), QRect(11, 97, 106, 106)) << "the first symbol marked";

    // Four symbols by the keys, from the text box: each press one more.
    pressKey(Qt::Key_S, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(pictureCount(), 3);
    pressKey(Qt::Key_S, Qt::ControlModifier | Qt::AltModifier);
    ASSERT_EQ(pictureCount(), 4);
    EXPECT_TRUE(form->SymbolCountActions[2]->isChecked());
    EXPECT_TRUE(form->SymbolActions[3]->isVisible());

    // The first symbol's picture from the list; the second's by its key, then turned.
    choose(QStringLiteral("cervena.png"));
    pressKey(Qt::Key_2, Qt::ControlModifier);
    EXPECT_EQ(form->document().settings.activePicture, 1);
    EXPECT_TRUE(form->SymbolActions[1]->isChecked());
    EXPECT_TRUE(form->FileListBox1->selectedItems().isEmpty()) << "the second symbol has no picture yet";
    EXPECT_EQ(form->memo->toPlainText(), QStringLiteral("Používejte ochranné pomůcky")) << "the text stays";
    EXPECT_EQ(form->document().text, QStringLiteral("Používejte ochranné pomůcky"));
    choose(QStringLiteral("modra.png"));
    clickButton(form->RadioButton3); // 90°
    QTest::mouseClick(form->Button5, Qt::LeftButton);
    // The third by a click on it in the preview, at 60 %.
    const QPoint third = symbolCentre(2);
    QTest::mouseClick(form->Image1, Qt::LeftButton, {}, third);
    EXPECT_EQ(form->document().settings.activePicture, 2);
    EXPECT_TRUE(form->Image1->mark()->contains(third));
    choose(QStringLiteral("zluta.png"));
    form->ScrollBar2->setValue(60);

    std::vector<SignPicture> list = signList();
    ASSERT_EQ(list.size(), 4u);
    EXPECT_TRUE(list[0].path.endsWith(QStringLiteral("cervena.png")));
    EXPECT_TRUE(list[1].path.endsWith(QStringLiteral("modra.png")));
    EXPECT_TRUE(list[2].path.endsWith(QStringLiteral("zluta.png")));
    EXPECT_TRUE(list[3].path.isEmpty());
    EXPECT_EQ(list[0].record, PictureRecord{}) << "the turn was the second symbol's only";
    EXPECT_EQ(list[1].record.quarterTurns, 1);
    EXPECT_EQ(list[2].record, PictureRecord{});
    EXPECT_EQ(list[0].sizePercent, 100);
    EXPECT_EQ(list[1].sizePercent, 100);
    EXPECT_EQ(list[2].sizePercent, 60);
    // Each square shows its own picture; the fourth the blank square.
    EXPECT_EQ(symbolPixel(0), makeColor(200, 0, 0));
    EXPECT_EQ(symbolPixel(1), makeColor(0, 0, 200));
    EXPECT_EQ(symbolPixel(2), makeColor(230, 200, 0));
    EXPECT_EQ(symbolPixel(3), kWhite);
    // The smaller picture is smaller than the others in its square.
    const Rect& small = form->previewLayout().symbols[2];
    EXPECT_EQ(previewPixel(small.left + 16, small.top + 16), form->SignBackColor) << "60 %: the corner is the frame's";
    const Rect& full = form->previewLayout().symbols[0];
    EXPECT_EQ(previewPixel(full.left + 16, full.top + 16), makeColor(200, 0, 0));

    // Back to the first: the controls show its picture and size.
    pressKey(Qt::Key_1, Qt::ControlModifier);
    EXPECT_EQ(form->ScrollBar2->value(), 100);
    ASSERT_EQ(form->FileListBox1->selectedItems().size(), 1);
    EXPECT_EQ(form->FileListBox1->selectedItems().front()->text(), QStringLiteral("cervena.png"));

    // Undo takes back the last change, the third symbol's size, and nothing of the others.
    form->UndoAction->trigger();
    list = signList();
    EXPECT_EQ(list[2].sizePercent, 100);
    EXPECT_EQ(list[1].record.quarterTurns, 1);
    EXPECT_TRUE(list[2].path.endsWith(QStringLiteral("zluta.png")));
    EXPECT_EQ(symbolPixel(2), makeColor(230, 200, 0));

    // Two symbols drop the last two pictures; the portrait sign shows the first picture.
    form->SymbolCountActions[0]->trigger();
    EXPECT_EQ(pictureCount(), 2);
    form->LayoutActions.at(static_cast<size_t>(SignLayoutKind::Portrait))->trigger();
    EXPECT_EQ(form->document().settings.activePicture, 0);
    EXPECT_FALSE(form->Image1->mark().has_value());
    EXPECT_FALSE(form->SymbolMenu->isEnabled());
    EXPECT_EQ(previewPixel(123, 123), makeColor(200, 0, 0));
}

// A symbol chosen while the picture operations are on another keeps the sign the same sign: no
// undo step, no unsaved change.
TEST_F(SymbolsWindowTest, ChoosingTheSymbolIsNoChangeOfTheSign)
{
    form->SymbolCountActions[1]->trigger(); // three symbols: the layout comes with them
    EXPECT_EQ(form->document().settings.layout, SignLayoutKind::MultiSymbol);
    EXPECT_EQ(pictureCount(), 3);
    const bool couldUndo = form->UndoAction->isEnabled();
    const SignDocument before = form->document();
    form->SymbolActions[2]->trigger();
    EXPECT_EQ(form->document().settings.activePicture, 2);
    EXPECT_TRUE(form->document() == before);
    EXPECT_EQ(form->UndoAction->isEnabled(), couldUndo);
    // A click beside the symbols chooses none.
    QTest::mouseClick(form->Image1, Qt::LeftButton, {}, QPoint(2, 20));
    EXPECT_EQ(form->document().settings.activePicture, 2);
}

} // namespace

namespace {

// Each symbol's picture is read once: the export decodes none again, and each symbol keeps its
// own picture in the preview after it.
TEST_F(SymbolsWindowTest, AnExportDecodesNoSymbolAgainAndKeepsEachItsOwnPicture)
{
    typeInto(form->memo, QStringLiteral("Pozor"));
    form->LayoutActions.at(static_cast<size_t>(SignLayoutKind::MultiSymbol))->trigger();
    choose(QStringLiteral("cervena.png"));
    pressKey(Qt::Key_2, Qt::ControlModifier);
    choose(QStringLiteral("modra.png"));
    ASSERT_EQ(form->document().settings.activePicture, 1);
    QTemporaryDir out;
    const long long decodes = PictureSource::decodeCount();
    dialogs->saveNames.push_back(out.filePath(QStringLiteral("symboly")));
    QTest::mouseClick(form->Button2, Qt::LeftButton);
    ASSERT_TRUE(dialogs->errors.isEmpty()) << dialogs->errors.join(QLatin1Char('\n')).toStdString();
    ASSERT_TRUE(QFileInfo(out.filePath(QStringLiteral("symboly.bmp"))).isFile());
    EXPECT_EQ(PictureSource::decodeCount(), decodes);
    form->Button1Click(nullptr); // drawn with the pictures the export left
    EXPECT_EQ(symbolPixel(0), makeColor(200, 0, 0));
    EXPECT_EQ(symbolPixel(1), makeColor(0, 0, 200));
}

} // namespace
