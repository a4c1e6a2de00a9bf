// A large picture is decoded on a thread of its own: the window answers meanwhile, shows that it
// is busy and how far the decode is, and Escape stops it, leaving the picture in use as it was.
// The decode is held at its first step by the test, so nothing depends on the machine's speed.

#include "WindowFixture.h"
#include "pictures/DecodeProgress.h"

#include <QProgressBar>
#include <QSemaphore>
#include <QTimer>

namespace {

class PictureDecodeAside : public WindowTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QFile::copy(QStringLiteral(TABELKY_FIXTURES_DIR "/jpeg/jpeg-progressive.jpg"),
                                pictures.filePath(QStringLiteral("velky.jpg"))));
        openWindow();
        // Every file counts as large here.
        form->setDecodeAsideFrom(0);
        form->pictureDecodeStep = [this] {
            if (held_.exchange(false)) {
                atStep_.release();
                go_.acquire();
            }
        };
    }
    void TearDown() override
    {
        // A failed test must not leave the decode waiting for good.
        go_.release(8);
        WindowTest::TearDown();
    }

    // Picks the picture and, once the decode waits at its first step, runs `whileHeld` on the
    // window's thread, then lets the decode go on.
    void chooseWhileHeld(const std::function<void()>& whileHeld)
    {
        held_ = true;
        bool ran = false;
        QTimer::singleShot(0, form.get(), [&] {
            atStep_.acquire();
            whileHeld();
            ran = true;
            go_.release();
        });
        choose(QStringLiteral("velky.jpg"));
        EXPECT_TRUE(ran) << "the window answered while the picture was decoded";
    }

    std::atomic<bool> held_{false};
    QSemaphore atStep_;
    QSemaphore go_;
};

TEST_F(PictureDecodeAside, TheWindowAnswersAndShowsProgressWhileALargePictureIsDecoded)
{
    chooseWhileHeld([&] {
        EXPECT_TRUE(form->isPictureBusy());
        EXPECT_TRUE(form->ProgressBar1->isVisible());
        EXPECT_FALSE(form->Image1->isVisible());
        EXPECT_EQ(QApplication::overrideCursor() ? QApplication::overrideCursor()->shape() : Qt::ArrowCursor,
                  Qt::WaitCursor);
        // The window takes typing meanwhile.
        typeInto(form->memo, QStringLiteral("Sklad"));
        EXPECT_EQ(form->memo->toPlainText(), QStringLiteral("Sklad"));
    });
    EXPECT_FALSE(form->isPictureBusy());
    EXPECT_FALSE(form->ProgressBar1->isVisible());
    EXPECT_TRUE(form->Image1->isVisible());
    EXPECT_TRUE(dialogs->errors.isEmpty()) << dialogs->errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(form->PictureFile.endsWith(QStringLiteral("velky.jpg"))) << form->PictureFile.toStdString();
}

TEST_F(PictureDecodeAside, EscapeStopsTheDecodeAndThePictureInUseStays)
{
    const QString before = form->PictureFile;
    const QImage shown = form->Image1->surface().image().copy();
    chooseWhileHeld([&] { QTest::keyClick(form.get(), Qt::Key_Escape); });
    EXPECT_EQ(form->PictureFile, before);
    EXPECT_TRUE(dialogs->errors.isEmpty()) << dialogs->errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(form->isPictureBusy());
    EXPECT_TRUE(form->Image1->isVisible());
    EXPECT_EQ(form->Image1->surface().image(), shown);
    // The next choice loads it.
    choose(QStringLiteral("velky.jpg"));
    EXPECT_TRUE(form->PictureFile.endsWith(QStringLiteral("velky.jpg")));
}

} // namespace
