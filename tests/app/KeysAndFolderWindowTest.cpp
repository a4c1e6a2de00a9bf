// The window's keys and the picture list following its folder.
#include "WindowFixture.h"

#include "app/HelpWindow.h"

#include <QFile>
#include <QFileSystemWatcher>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QUrl>

namespace {

void writePicture(const QString& path)
{
    QImage img(20, 10, QImage::Format_RGB32);
    img.fill(Qt::red);
    ASSERT_TRUE(img.save(path, "PNG"));
}

QStringList listed(FileListBox* list)
{
    QStringList names;
    for (int i = 0; i < list->count(); ++i)
        names << list->item(i)->text();
    return names;
}

TEST_F(WindowTest, KeysExportPrintOpenTheGuideAndQuit)
{
    typeInto(form->memo, QStringLiteral("Pozor"));
    QTest::keyClick(form->memo, Qt::Key_E, Qt::ControlModifier);
    EXPECT_EQ(dialogs->lastSaveTitle, QStringLiteral("Export tabelky"));
    QTest::keyClick(form->memo, Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(dialogs->printPreviews, 1);

    QList<QUrl> opened;
    form->setUrlOpener([&](const QUrl& url) {
        opened << url;
        return true;
    });
    QTest::keyClick(form->SpinEdit1, Qt::Key_F1);
    ASSERT_TRUE(form->helpWindow());
    EXPECT_TRUE(form->helpWindow()->isVisible());
    EXPECT_TRUE(opened.isEmpty()) << "the guide shows in the program, not in a browser";
    EXPECT_TRUE(dialogs->warnings.isEmpty());

    QApplication::setActiveWindow(form.get());
    dialogs->saveChangesAnswers.push_back(SaveChanges::Discard);
    QTest::keyClick(form->memo, Qt::Key_Q, Qt::ControlModifier);
    EXPECT_FALSE(form->isVisible()) << "Ctrl+Q ends the program as Konec does";
    EXPECT_FALSE(form->helpWindow()->isVisible()) << "the guide closes with the window";
}

TEST_F(WindowTest, KeysOfButtonsNotYetUsableDoNothing)
{
    ASSERT_FALSE(form->Button2->isEnabled());
    QTest::keyClick(form->RadioGroup1->button(0), Qt::Key_E, Qt::ControlModifier);
    EXPECT_TRUE(dialogs->lastSaveTitle.isEmpty());
}

TEST_F(WindowTest, ThePictureListFollowsItsFolder)
{
    writePicture(pictures.filePath(QStringLiteral("b.png")));
    openWindow();
    EXPECT_TRUE(form->pictureFolderWatcher()->directories().contains(QDir(pictures.path()).absolutePath()));
    ASSERT_EQ(listed(form->FileListBox1), QStringList{QStringLiteral("b.png")});
    chooseRow(0);
    ASSERT_EQ(form->FileListBox1->fileName(), pictures.filePath(QStringLiteral("b.png")));

    // Added before the chosen one: listed, and the choice stays on its file.
    writePicture(pictures.filePath(QStringLiteral("a.png")));
    QFile::copy(pictures.filePath(QStringLiteral("a.png")), pictures.filePath(QStringLiteral("c.txt")));
    form->pictureFolderChanged();
    EXPECT_EQ(listed(form->FileListBox1), (QStringList{QStringLiteral("a.png"), QStringLiteral("b.png")}));
    EXPECT_EQ(form->FileListBox1->fileName(), pictures.filePath(QStringLiteral("b.png")));

    // Renamed: the new name shows; the choice went with the old name.
    ASSERT_TRUE(QFile::rename(pictures.filePath(QStringLiteral("b.png")), pictures.filePath(QStringLiteral("d.png"))));
    form->pictureFolderChanged();
    EXPECT_EQ(listed(form->FileListBox1), (QStringList{QStringLiteral("a.png"), QStringLiteral("d.png")}));
    EXPECT_TRUE(form->FileListBox1->fileName().isEmpty());
    EXPECT_EQ(form->PictureFile, pictures.filePath(QStringLiteral("b.png"))) << "the picture in use stays";

    // Removed.
    ASSERT_TRUE(QFile::remove(pictures.filePath(QStringLiteral("a.png"))));
    form->pictureFolderChanged();
    EXPECT_EQ(listed(form->FileListBox1), QStringList{QStringLiteral("d.png")});
    EXPECT_TRUE(dialogs->errors.isEmpty());
}

TEST_F(WindowTest, TheColourPanelsAndThePictureSizeBarShowTheFocusTheKeysGiveThem)
{
    for (QWidget* control :
         std::initializer_list<QWidget*>{form->Panel2, form->ScrollBar2, form->Panel1, form->Panel3}) {
        SCOPED_TRACE(control->metaObject()->className());
        form->memo->setFocus();
        const QImage without = control->grab().toImage();
        // Tab from control to control until this one has the focus, as the user goes there.
        for (int i = 0; i < 40 && QApplication::focusWidget() != control; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), control);
        const QImage with = control->grab().toImage();
        EXPECT_TRUE(with != without) << "the control looks the same with the focus as without";
    }
}

} // namespace
