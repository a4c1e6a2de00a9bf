// A picture is read and decoded once, when it is chosen, dropped or comes with an opened sign: the
// preview, the sharp preview, undo, the exports, printing and saving all draw from what was read.
// The export and printing read a chosen file again, and decode it again only when it has changed.
#include "FileDrops.h"
#include "WindowFixture.h"

#include "pictures/PictureSource.h"
#include "support/TestPictures.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPushButton>
#include <QRadioButton>
#include <functional>

namespace {

// Each test starts with the window open, "Pozor" typed and no picture chosen. Decodes are counted
// as the difference between two readings of PictureSource::decodeCount(), so those made earlier do
// not matter.
class PictureSourceWindowTest : public WindowTest {
protected:
    void SetUp() override
    {
        savePicture(pictures.filePath(QStringLiteral("logo.png")), 200, 100, QColor(200, 30, 30));
        // QFile::copy never overwrites and fails if the source is not there; a failure here ends
        // SetUp, and the test's body does not run.
        ASSERT_TRUE(QFile::copy(QStringLiteral(TABELKY_SOURCE_DIR "/tabelky/elektrina.svg"),
                                pictures.filePath(QStringLiteral("elektrina.svg"))));
        // Kept out of the folder the window lists, so this picture comes in by a drop.
        savePicture(elsewhere.filePath(QStringLiteral("dropped.png")), 100, 200, QColor(20, 160, 20));
        openWindow();
        typeInto(form->memo, QStringLiteral("Pozor"));
    }

    // Exports in the format of the list's item at `width` pixels (or millimetres); the file's path.
    QString exportAs(int item, int width, const QString& name)
    {
        chooseItem(form->ComboBox2, item);
        typeNumber(form->SpinEdit2, QString::number(width));
        // The scripted save dialog answers with this name. It has no extension: the search for
        // name.* below relies on the window adding the one for the chosen format.
        dialogs->saveNames.push_back(out.filePath(name));
        QTest::mouseClick(form->Button2, Qt::LeftButton);
        const QStringList written = QDir(out.path()).entryList({name + QStringLiteral(".*")}, QDir::Files);
        // Exactly one match counts. No file, or a second one because the name was already exported
        // in another format, gives an empty string, which the callers test for; so the exports of
        // one test need different names.
        return written.size() == 1 ? out.filePath(written.front()) : QString();
    }
    QString printToFile(const QString& name)
    {
        dialogs->printFile = out.filePath(name);
        QTest::mouseClick(form->Button8, Qt::LeftButton);
        // The path comes back whether or not anything was printed, so callers check the file
        // itself.
        return dialogs->printFile;
    }

    QTemporaryDir elsewhere;
    QTemporaryDir out;
};

TEST_F(PictureSourceWindowTest, EachChoiceOpeningAndChangedFileIsDecodedOnceAndNothingElseDecodes)
{
    const QString sign = out.filePath(QStringLiteral("cedule.tabelka"));
    // The steps run in order on one window and build on each other: opening needs the sign that
    // saving wrote, and the last step works on the SVG chosen just before it. Over the whole table
    // the count rises by 4: the bitmap, the opened sign, the drop and the SVG.
    const struct {
        const char* what;
        std::function<void()> step;
        long long decodes;
    } steps[] = {
        {"choosing a bitmap", [&] { choose(QStringLiteral("logo.png")); }, 1},
        {"a turn, its undo and redo",
         [&] {
             clickButton(form->RadioButton3);
             QTest::mouseClick(form->Button5, Qt::LeftButton);
             QTest::keyClick(form->Button5, Qt::Key_Z, Qt::ControlModifier);
             QTest::keyClick(form->Button5, Qt::Key_Y, Qt::ControlModifier);
         },
         0},
        {"the sharp preview",
         [&] {
             form->Image1->setPixelRatio(2.0);
             QTest::mouseClick(form->Button6, Qt::LeftButton);
         },
         0},
        {"a BMP export", [&] { EXPECT_FALSE(exportAs(0, 500, QStringLiteral("maly")).isEmpty()); }, 0},
        {"a large PNG export, drawn at its place",
         [&] { EXPECT_FALSE(exportAs(3, 2000, QStringLiteral("velky")).isEmpty()); }, 0},
        {"a PDF export", [&] { EXPECT_FALSE(exportAs(4, 210, QStringLiteral("list")).isEmpty()); }, 0},
        {"printing to a file", [&] { EXPECT_TRUE(QFileInfo(printToFile(QStringLiteral("tisk.pdf"))).isFile()); }, 0},
        {"saving the sign",
         [&] {
             dialogs->saveNames.push_back(sign);
             QTest::keyClick(form->memo, Qt::Key_S, Qt::ControlModifier);
             EXPECT_TRUE(QFileInfo(sign).isFile());
         },
         0},
        {"opening the sign", [&] { EXPECT_TRUE(form->openSignFile(sign)); }, 1},
        {"exporting and printing the opened sign",
         [&] {
             EXPECT_FALSE(exportAs(3, 2000, QStringLiteral("otevreny")).isEmpty());
             EXPECT_TRUE(QFileInfo(printToFile(QStringLiteral("otevreny.pdf"))).isFile());
         },
         0},
        {"dropping a picture",
         [&] {
             // `data` owns the dragged data and has to outlive the drop, which gets only a plain
             // pointer.
             const auto data = filesData({elsewhere.filePath(QStringLiteral("dropped.png"))});
             EXPECT_TRUE(dragAndDrop(form->Image1, data.get()).dropped);
         },
         1},
        {"choosing an SVG", [&] { choose(QStringLiteral("elektrina.svg")); }, 1},
        {"the SVG's sharp preview, exports and printing",
         [&] {
             QTest::mouseClick(form->Button7, Qt::LeftButton);
             EXPECT_FALSE(exportAs(3, 2000, QStringLiteral("svg-velky")).isEmpty());
             EXPECT_FALSE(exportAs(0, 500, QStringLiteral("svg-maly")).isEmpty());
             EXPECT_FALSE(exportAs(4, 210, QStringLiteral("svg-list")).isEmpty());
             EXPECT_TRUE(QFileInfo(printToFile(QStringLiteral("svg-tisk.pdf"))).isFile());
         },
         0},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.what);
        const long long before = PictureSource::decodeCount();
        s.step();
        // Errors pile up over the steps, so one error fails the later steps too; the first trace
        // printed names the step to look at.
        EXPECT_TRUE(dialogs->errors.isEmpty()) << dialogs->errors.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(PictureSource::decodeCount() - before, s.decodes);
    }
}

TEST_F(PictureSourceWindowTest, AnExportTakesTheFileAsItIsNowDecodingAChangedOneOnce)
{
    choose(QStringLiteral("logo.png"));
    // The file changes after it was chosen: the export reads it again, and draws the new picture.
    savePicture(pictures.filePath(QStringLiteral("logo.png")), 200, 100, QColor(20, 30, 200));
    // Taken after the choice, so the 1 expected below is the export's decode alone.
    const long long before = PictureSource::decodeCount();
    // At 246 pixels the export is as wide as the preview. The 200 x 100 picture fits as 246 x 123
    // in the middle, so (123, 123) lies inside its coloured part in both.
    const QString exported = exportAs(0, 246, QStringLiteral("nove"));
    ASSERT_FALSE(exported.isEmpty()) << dialogs->errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(PictureSource::decodeCount() - before, 1);
    const QImage image = QImageReader(exported, "bmp").read();
    ASSERT_FALSE(image.isNull());
    const QColor centre = image.pixelColor(123, 123);
    // The new colour has blue 200 and red 20, the old one blue 30 and red 200, so an export of the
    // old picture fails both checks.
    EXPECT_GT(centre.blue(), 150) << "the new picture is drawn";
    EXPECT_LT(centre.red(), 60);
    // The window keeps what it exported: its preview shows the same picture from its next redraw.
    QTest::mouseClick(form->Button6, Qt::LeftButton);
    EXPECT_EQ(form->Image1->surface().image().pixelColor(123, 123), centre);

    // Exported again unchanged: read, not decoded.
    const long long again = PictureSource::decodeCount();
    ASSERT_FALSE(exportAs(0, 246, QStringLiteral("znovu")).isEmpty());
    EXPECT_EQ(PictureSource::decodeCount(), again);
}

TEST_F(PictureSourceWindowTest, AnOpenedSvgSignShowsThePreviewItWasSavedWith)
{
    choose(QStringLiteral("elektrina.svg"));
    QTest::mouseClick(form->Button7, Qt::LeftButton); // a negative, repeated on opening
    // A deep copy, so that later drawing on the surface cannot change it.
    const QImage chosen = form->Image1->surface().image().copy();
    const QString sign = out.filePath(QStringLiteral("svg.tabelka"));
    dialogs->saveNames.push_back(sign);
    QTest::keyClick(form->memo, Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(QFileInfo(sign).isFile());
    // Queued before Ctrl+N, so that a question about unsaved changes finds its answer.
    dialogs->saveChangesAnswers.push_back(SaveChanges::Discard);
    QTest::keyClick(form->Button5, Qt::Key_N, Qt::ControlModifier);
    // The new sign must look different, or the last check would pass even if opening the file
    // redrew nothing.
    ASSERT_NE(form->Image1->surface().image(), chosen);
    ASSERT_TRUE(form->openSignFile(sign));
    EXPECT_EQ(form->Image1->surface().image(), chosen);
}

} // namespace
