#include "app/PictureOperation.h"

#include "app/Unit1.h"

#include "pictures/DecodeProgress.h"

#include <QApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>

#include <atomic>
#include <exception>
#include <thread>

PictureOperation::PictureOperation(TForm1& form) : form_(form)
{
    form_.pictureBusy_ = true;
    form_.busyListRow_ = form_.FileListBox1->currentRow();
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

PictureOperation::~PictureOperation()
{
    QApplication::restoreOverrideCursor();
    form_.pictureBusy_ = false;
    if (form_.closeAfterBusy_)
        QTimer::singleShot(0, &form_, &QWidget::close);
}

WindowProgress::WindowProgress(TForm1& form, bool holdEnd) : form_(form), holdEnd_(holdEnd) {}

WindowProgress::~WindowProgress()
{
    // An operation that ended by an error still gives the preview back.
    if (shown_)
        finish();
}

void WindowProgress::begin(const QString& caption, int lines)
{
    form_.ProgressBar1->setMaximum(lines);
    form_.Image1->setVisible(false);
    form_.ProgressBar1->setVisible(true);
    if (!caption.isEmpty()) {
        form_.Label13->setText(caption);
        form_.Label13->setVisible(true);
    }
    shown_ = true;
    sinceEvents_.start();
}

void WindowProgress::line(int index) { form_.ProgressBar1->setValue(index); }

void WindowProgress::keepAlive()
{
    if (sinceEvents_.elapsed() >= form_.eventSliceMs_) {
        QCoreApplication::processEvents();
        sinceEvents_.restart();
    }
}

void WindowProgress::end()
{
    if (!holdEnd_)
        finish();
}

void WindowProgress::finish()
{
    form_.ProgressBar1->setValue(0);
    form_.ProgressBar1->setVisible(false);
    form_.Label13->setVisible(false);
    form_.Image1->setVisible(true);
    shown_ = false;
}

namespace {

// What the decoding thread reports, and the window's wish to stop it.
class AsideProgress : public DecodeProgress {
public:
    explicit AsideProgress(std::function<void()> step) : step_(std::move(step)) {}
    bool advanced(int permille) override
    {
        if (step_)
            step_();
        permille_ = permille;
        return !stop_;
    }
    std::atomic<int> permille_{0};
    std::atomic<bool> stop_{false};

private:
    std::function<void()> step_;
};

// Escape, anywhere in the program while the decode runs, stops it.
class EscapeStops : public QObject {
public:
    explicit EscapeStops(std::atomic<bool>& stop) : stop_(stop) { qApp->installEventFilter(this); }
    ~EscapeStops() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            stop_ = true;
            return true;
        }
        return false;
    }

private:
    std::atomic<bool>& stop_;
};

} // namespace

std::shared_ptr<const PictureSource> readPictureAside(TForm1& form, const QString& path)
{
    if (QFileInfo(path).size() < form.decodeAsideBytes_)
        return PictureSource::fromFile(path);
    PictureOperation busy(form);
    WindowProgress progress(form);
    progress.begin(QStringLiteral("Načítám obrázek… (Esc zruší)"), 1000);
    AsideProgress watch(form.pictureDecodeStep);
    const EscapeStops escape(watch.stop_);
    QEventLoop loop;
    std::shared_ptr<const PictureSource> decoded;
    std::exception_ptr failure;
    std::thread worker([&] {
        const DecodeProgressScope scope(&watch);
        try {
            decoded = PictureSource::fromFile(path);
        } catch (...) {
            failure = std::current_exception();
        }
        QMetaObject::invokeMethod(
            &loop, [&loop] { loop.quit(); }, Qt::QueuedConnection);
    });
    QTimer shown;
    QObject::connect(&shown, &QTimer::timeout, &loop, [&] { progress.line(watch.permille_); });
    shown.start(std::max(1, form.eventSliceMs_));
    loop.exec();
    worker.join();
    if (failure)
        std::rethrow_exception(failure);
    return decoded;
}
