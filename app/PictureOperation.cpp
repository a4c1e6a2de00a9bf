#include "app/PictureOperation.h"

#include "app/Unit1.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>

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
