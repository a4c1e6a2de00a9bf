#pragma once
// Long work on the working picture: the busy guard that holds other picture work off, and the
// progress display in the preview area.

#include "edit/PixelProgress.h"
#include "pictures/PictureSource.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QImage>
#include <QString>
#include <memory>

class TForm1;

// While one lives, the window counts as busy: other picture operations, picture and colour
// choices and exports are ignored, and the busy pointer shows.
class PictureOperation {
public:
    explicit PictureOperation(TForm1& form);
    ~PictureOperation();
    PictureOperation(const PictureOperation&) = delete;
    PictureOperation& operator=(const PictureOperation&) = delete;

private:
    TForm1& form_;
};

// Reads and decodes the picture file `path` into its picture source (PictureSource::fromFile).
// Large files (TForm1::setDecodeAsideFrom) are read and decoded on a thread of their own while
// the window answers: busy, with the decode's progress in the preview's place, and Escape stops
// it (DecodeCancelled). Throws what PictureSource::fromFile throws.
std::shared_ptr<const PictureSource> readPictureAside(TForm1& form, const QString& path);

// The progress bar in place of the preview. The window answers its events once per event slice
// (TForm1::setEventSlice) while a loop that asks for it runs.
class WindowProgress : public PixelProgress {
public:
    // With `holdEnd` the display stays until finish() (the mask redraws before it goes).
    explicit WindowProgress(TForm1& form, bool holdEnd = false);
    ~WindowProgress() override;
    void begin(const QString& caption, int lines) override;
    void line(int index) override;
    void keepAlive() override;
    void end() override;
    void finish();

private:
    TForm1& form_;
    bool holdEnd_;
    bool shown_ = false;
    QElapsedTimer sinceEvents_;
};
