// Picture files dropped on the window, as a file manager drops them.
#include "FileDrops.h"
#include "WindowFixture.h"

#include "pictures/PictureLoader.h"

#include "app/PictureOperation.h"
#include "support/TestPictures.h"

#include <QDropEvent>
#include <QFile>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QUrl>

namespace {

class PictureDropTest : public WindowTest {
protected:
    void SetUp() override
    {
        savePicture(pictures.filePath(QStringLiteral("listed.png")), 200, 100, QColor(200, 30, 30));
        savePicture(pictures.filePath(QStringLiteral("other.bmp")), 100, 100, QColor(0, 0, 200));
        savePicture(elsewhere.filePath(QStringLiteral("dropped.png")), 100, 200, QColor(20, 160, 20));
        openWindow();
        typeInto(form->memo, QStringLiteral("Pozor"));
    }

    QImage preview() { return form->Image1->surface().image().copy(); }

    QTemporaryDir elsewhere; // a folder of the user's, not the picture folder
};

TEST_F(PictureDropTest, ADroppedPictureIsShownAsTheSameFileChosenFromTheList)
{
    savePicture(elsewhere.filePath(QStringLiteral("dropped.jpg")), 100, 200, QColor(20, 160, 20));
    for (const QString& name : {QStringLiteral("dropped.png"), QStringLiteral("dropped.jpg")}) {
        SCOPED_TRACE(name.toStdString());
        // The list's result for the file, when it lies in the picture folder.
        const QString copy = QStringLiteral("copy.") + FileExtension(name);
        ASSERT_TRUE(QFile::copy(elsewhere.filePath(name), pictures.filePath(copy)));
        form->FileListBox1->setDirectory(pictures.path());
        choose(copy);
        const QImage chosen = preview();
        const QSize chosenSize(form->PictureBitmap->width(), form->PictureBitmap->height());

        // Another picture, turned and resized, then the same file dropped from elsewhere.
        choose(QStringLiteral("listed.png"));
        form->RadioButton3->setChecked(true);
        QTest::mouseClick(form->Button5, Qt::LeftButton);
        form->ScrollBar2->setValue(130);
        ASSERT_EQ(form->PictureQuarterTurns, 1);

        const QString path = elsewhere.filePath(name);
        const auto data = filesData({path});
        const DropResult r = dragAndDrop(form->Image1, data.get());
        EXPECT_TRUE(r.entered);
        EXPECT_TRUE(r.dropped);
        EXPECT_TRUE(dialogs->errors.isEmpty()) << dialogs->errors.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(form->PictureFile, path) << "the export loads the dropped file again";
        EXPECT_EQ(QSize(form->PictureBitmap->width(), form->PictureBitmap->height()), chosenSize);
        EXPECT_EQ(form->PictureQuarterTurns, 0);
        EXPECT_EQ(form->ScrollBar2->value(), 100);
        EXPECT_EQ(preview(), chosen);
        EXPECT_EQ(form->FileListBox1->fileName(), QString()) << "the list has no entry for a file from elsewhere";
    }

    // A file of the picture folder is marked in the list, as if clicked there.
    const auto listed = filesData({pictures.filePath(QStringLiteral("other.bmp"))});
    EXPECT_TRUE(dragAndDrop(form->GroupBox5, listed.get()).dropped);
    EXPECT_EQ(form->FileListBox1->fileName(), pictures.filePath(QStringLiteral("other.bmp")));
    EXPECT_EQ(previewPixel(123, 123), makeColor(0, 0, 200));
}

TEST_F(PictureDropTest, AFileDroppedOnATextFieldLoadsThePictureAndLeavesTheTextAlone)
{
    const QString path = elsewhere.filePath(QStringLiteral("dropped.png"));
    const auto data = filesData({path});
    data->setText(path); // file managers offer the path as text as well
    const QString width = form->SpinEdit2->text();
    for (QWidget* field : {static_cast<QWidget*>(form->memo->viewport()),
                           static_cast<QWidget*>(form->SpinEdit2->findChild<QLineEdit*>())}) {
        form->PictureFile.clear();
        const DropResult r = dragAndDrop(field, data.get());
        EXPECT_TRUE(r.dropped) << field->metaObject()->className();
        EXPECT_EQ(form->PictureFile, path);
        EXPECT_EQ(form->memo->toPlainText(), QStringLiteral("Pozor"));
        EXPECT_EQ(form->SpinEdit2->text(), width);
    }

    // Text from another program still goes into the text box.
    QMimeData text;
    text.setText(QStringLiteral("!"));
    EXPECT_TRUE(dragAndDrop(form->memo->viewport(), &text).entered) << "the text box takes dropped text";
}

TEST_F(PictureDropTest, AnUnreadableDroppedPictureGivesTheListsMessageAndKeepsEverything)
{
    QFile damaged(elsewhere.filePath(QStringLiteral("damaged.png")));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write("\x89PNG\r\n\x1a\nthis is not a picture");
    damaged.close();
    savePicture(elsewhere.filePath(QStringLiteral("Loud.PNG")), 40, 40, QColor(200, 30, 30));
    // The list's message for the damaged file; the list does not show a capital extension, whose
    // drop says how to rename the file.
    ASSERT_TRUE(QFile::copy(elsewhere.filePath(QStringLiteral("damaged.png")),
                            pictures.filePath(QStringLiteral("damaged.png"))));
    form->FileListBox1->setDirectory(pictures.path());
    choose(QStringLiteral("damaged.png"));
    ASSERT_EQ(dialogs->errors.size(), 1);
    dialogs->errors.append(QStringLiteral("Obrázek „Loud.PNG“ nelze načíst: program čte jen soubory s příponou "
                                          "„bmp“, „gif“, „jpeg“, „jpg“, „png“ nebo „svg“ psanou malými písmeny.\n"
                                          "Přejmenujte soubor, například na „Loud.png“."));
    const QStringList expectedMessages = dialogs->errors;
    dialogs->errors.clear();

    choose(QStringLiteral("listed.png"));
    QTest::mouseClick(form->Button6, Qt::LeftButton);
    const QImage before = preview();
    const QString file = form->PictureFile;
    const int row = form->FileListBox1->currentRow();

    for (const char* name : {"damaged.png", "Loud.PNG"}) {
        const auto data = filesData({elsewhere.filePath(QString::fromLatin1(name))});
        EXPECT_TRUE(dragAndDrop(form->Image1, data.get()).entered) << name << ": a picture's name is taken";
    }
    EXPECT_EQ(dialogs->errors, expectedMessages);
    EXPECT_EQ(form->PictureFile, file);
    EXPECT_EQ(form->PictureMirroredX, 1) << "the transform record stays";
    EXPECT_EQ(form->FileListBox1->currentRow(), row);
    EXPECT_EQ(preview(), before);
}

TEST_F(PictureDropTest, AnythingElseDroppedIsRefusedQuietly)
{
    QFile notes(elsewhere.filePath(QStringLiteral("notes.txt")));
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
    notes.close();
    QDir(elsewhere.path()).mkdir(QStringLiteral("folder.png"));
    const QString picture = elsewhere.filePath(QStringLiteral("dropped.png"));

    struct Case {
        const char* what;
        std::unique_ptr<QMimeData> data;
        Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction;
    };
    std::vector<Case> cases;
    cases.push_back({"a text file", filesData({notes.fileName()})});
    cases.push_back({"a folder with a picture's name", filesData({elsewhere.filePath(QStringLiteral("folder.png"))})});
    cases.push_back({"a file that is not there", filesData({elsewhere.filePath(QStringLiteral("gone.png"))})});
    cases.push_back({"two pictures at once", filesData({picture, pictures.filePath(QStringLiteral("listed.png"))})});
    cases.push_back({"a picture that may only be moved", filesData({picture}), Qt::MoveAction});
    auto web = std::make_unique<QMimeData>();
    web->setUrls({QUrl(QStringLiteral("https://tabelky.invalid/znacka.png"))});
    cases.push_back({"a web address", std::move(web)});

    const QImage before = preview();
    for (const Case& c : cases) {
        for (QWidget* over : {static_cast<QWidget*>(form->Image1), static_cast<QWidget*>(form->memo->viewport())}) {
            const DropResult r = dragAndDrop(over, c.data.get(), c.actions);
            EXPECT_FALSE(r.dropped) << c.what;
            EXPECT_FALSE(r.entered && over == form->Image1) << c.what << ": the pointer shows it is refused";
        }
        EXPECT_TRUE(form->PictureFile.isEmpty()) << c.what;
    }
    EXPECT_TRUE(dialogs->errors.isEmpty()) << dialogs->errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(form->memo->toPlainText(), QStringLiteral("Pozor")) << "no path is pasted into the text";
    EXPECT_EQ(preview(), before);
}

TEST_F(PictureDropTest, NoDropIsTakenWhileThePictureIsWorkedOn)
{
    const auto data = filesData({elsewhere.filePath(QStringLiteral("dropped.png"))});
    {
        PictureOperation busy(*form);
        EXPECT_FALSE(dragAndDrop(form->Image1, data.get()).entered);
        form->dropPicture(elsewhere.filePath(QStringLiteral("dropped.png")));
        EXPECT_TRUE(form->PictureFile.isEmpty());
    }
    EXPECT_TRUE(dragAndDrop(form->Image1, data.get()).dropped);
    EXPECT_FALSE(form->PictureFile.isEmpty());
}

} // namespace
