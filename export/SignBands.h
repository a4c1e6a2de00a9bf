#pragma once
// The export's sign drawn band by band as a writer reads it: the same drawing calls as the whole
// page, each band's rows exactly the rows of drawExportSign, but never more than a few bands in
// memory. While the writer encodes one band, the next ones are drawn on a thread of their own.

#include "edit/PixelProgress.h"
#include "export/ExportPictogram.h"
#include "export/ImageWriter.h"
#include "export/SignExport.h"
#include "pixels/Canvas.h"
#include "pixels/ParallelRows.h"
#include "sign/SignRenderer.h"

#include <condition_variable>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <vector>

class SignBands : public RowSource {
public:
    enum class Drawing {
        Ahead,    // on a thread of their own, a few bands ahead of the writer
        OnCaller, // each band when it is asked for, on the calling thread
    };

    // `picture` is the pictogram at export scale (exportPicture); it must stay unchanged
    // until the bands are destroyed, which frees its scaled copy. `bandRows` 0 chooses the band
    // height from the width. The progress hears of each band the writer takes, on the calling
    // thread, and of the end when the bands are destroyed.
    SignBands(const SignExportSettings& settings, Bitmap& picture, PixelProgress* progress = nullptr,
              Drawing drawing = Drawing::Ahead, int bandRows = 0);
    // A sign of several symbols with each symbol's picture (rebuildSymbolPicture), in order; each
    // must stay unchanged until the bands are destroyed.
    SignBands(const SignExportSettings& settings, std::vector<Bitmap*> pictures, PixelProgress* progress = nullptr,
              Drawing drawing = Drawing::Ahead, int bandRows = 0);
    // The same with the pictogram made at its place on the sign as the bands need it; it must
    // outlive the bands.
    SignBands(const SignExportSettings& settings, ExportPictogram& pictogram, PixelProgress* progress = nullptr,
              Drawing drawing = Drawing::Ahead, int bandRows = 0);
    ~SignBands() override;
    SignBands(const SignBands&) = delete;
    SignBands& operator=(const SignBands&) = delete;

    int width() const override { return width_; }
    int height() const override { return height_; }
    RowBand band(int y) override;

    // How the pictogram's scaled copy is made (Canvas::setPictureScaler); before the first band.
    void setPictureScaler(Canvas::PictureScaler scaler) { scaler_ = scaler; }

    // The rows of a band that is about 2 MB at this width, at least one, at most the height.
    static int defaultBandRows(int width, int height);

private:
    struct Slot {
        std::unique_ptr<Bitmap> pixels;
        int band = -1;
    };

    void start(const SignExportSettings& settings, int bandRows, const std::vector<PixelSize>& pictures);
    int bandCount() const { return (height_ + bandRows_ - 1) / bandRows_; }
    void draw(Slot& slot, int band);
    void drawAhead(int first, int step);
    void stop();

    int width_;
    int height_;
    int bandRows_ = 1;
    SignLayout layout_;               // found once, drawn in every band
    std::unique_ptr<Bitmap> standIn_; // stands for the pictogram made at its place
    ExportPictogram* pictogram_ = nullptr;
    Bitmap* picture_;
    std::vector<Bitmap*> pictures_; // a sign of several symbols: each one's, picture_ the first
    PixelProgress* progress_;
    Drawing drawing_;
    Canvas::PictureScaler scaler_ = &scaledPicture;

    int step_ = 0;     // +1 top down, -1 bottom up; 0 before the first band
    int nextBand_ = 0; // the band the writer reads next
    int inUse_ = -1;   // the slot the writer reads, or -1
    std::vector<Slot> slots_;
    std::unique_ptr<Canvas> canvas_; // draws every band, so lines and shapes are made once

    // Shared with the drawing thread.
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<int> free_;  // slots to draw into
    std::deque<int> ready_; // drawn slots, in the writer's order
    std::exception_ptr failure_;
    bool stopping_ = false;
    std::unique_ptr<WorkerThread> thread_;
};

// The sign written to `path` in `format` from its bands, through writeImageFile's safe write.
void writeSignImage(const SignExportSettings& settings, Bitmap& picture, ExportFormat format, const QString& path,
                    const WriteOptions& options, PixelProgress* progress = nullptr);
void writeSignImage(const SignExportSettings& settings, std::vector<Bitmap*> pictures, ExportFormat format,
                    const QString& path, const WriteOptions& options, PixelProgress* progress = nullptr);
void writeSignImage(const SignExportSettings& settings, ExportPictogram& pictogram, ExportFormat format,
                    const QString& path, const WriteOptions& options, PixelProgress* progress = nullptr);
