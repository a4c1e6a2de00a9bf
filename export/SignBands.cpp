#include "export/SignBands.h"

#include "pixels/Canvas.h"
#include "pixels/CoverageRasteriser.h"

#include <algorithm>
#include <stdexcept>

namespace {

// One band being read, one being drawn and one drawn ahead: the writer seldom waits.
constexpr int kSlotsAhead = 3;
constexpr qint64 kBandBytes = 2 << 20;

} // namespace

int SignBands::defaultBandRows(int width, int height)
{
    const qint64 rowBytes = std::max<qint64>(1, qint64(width) * qint64(sizeof(QRgb)));
    return static_cast<int>(std::clamp<qint64>(kBandBytes / rowBytes, 1, std::max(height, 1)));
}

SignBands::SignBands(const SignExportSettings& settings, Bitmap& picture, PixelProgress* progress, Drawing drawing,
                     int bandRows)
    : width_(settings.width), height_(settings.height), picture_(&picture), progress_(progress), drawing_(drawing)
{
    start(settings, bandRows, {PixelSize{picture.width(), picture.height()}});
}

SignBands::SignBands(const SignExportSettings& settings, std::vector<Bitmap*> pictures, PixelProgress* progress,
                     Drawing drawing, int bandRows)
    : width_(settings.width), height_(settings.height), picture_(pictures.at(0)), pictures_(std::move(pictures)),
      progress_(progress), drawing_(drawing)
{
    std::vector<PixelSize> sizes;
    for (const Bitmap* p : pictures_)
        sizes.push_back({p->width(), p->height()});
    start(settings, bandRows, sizes);
}

SignBands::SignBands(const SignExportSettings& settings, ExportPictogram& pictogram, PixelProgress* progress,
                     Drawing drawing, int bandRows)
    : width_(settings.width), height_(settings.height), standIn_(std::make_unique<Bitmap>(1, 1)),
      pictogram_(&pictogram), picture_(standIn_.get()), progress_(progress), drawing_(drawing)
{
    start(settings, bandRows, {pictogram.layoutSize()});
}

void SignBands::start(const SignExportSettings& settings, int bandRows, const std::vector<PixelSize>& pictures)
{
    bandRows_ = bandRows > 0 ? std::min(bandRows, std::max(settings.height, 1))
                             : defaultBandRows(settings.width, settings.height);
    // The export fits the pictogram to the square, so the blank square, made small, is laid out
    // as the E x E square it stands for.
    const SignContent content = pictures.size() > 1 ? signContentOf(settings, pictures) : signContentOf(settings);
    layout_ = layOutSign(content, pictures.front(), exportTarget(width_, height_), SignTextMeasure());
    const int slotCount = drawing_ == Drawing::Ahead && bandCount() > 1 ? kSlotsAhead : 1;
    for (int i = 0; i < slotCount; ++i) {
        slots_.push_back({std::make_unique<Bitmap>(width_, bandRows_), -1});
        free_.push_back(i);
    }
    if (slotCount == 1)
        drawing_ = Drawing::OnCaller;
}

SignBands::~SignBands()
{
    stop();
    if (progress_ && step_ != 0)
        progress_->end();
    picture_->dropScaledCopy();
    for (Bitmap* p : pictures_)
        p->dropScaledCopy();
}

void SignBands::stop()
{
    if (!thread_)
        return;
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    thread_->join();
    thread_.reset();
}

void SignBands::draw(Slot& slot, int band)
{
    const int top = band * bandRows_;
    slot.band = -1;
    Bitmap& pixels = *slot.pixels;
    // The whole page starts white, and so does each band of it; the coloured band below the strip
    // is filled whole by the drawing, so its rows need no white first.
    QImage& image = pixels.mutableImage();
    const int whiteRows = std::clamp(layout_.rowsLeftWhite - top, 0, image.height());
    for (int y = 0; y < whiteRows; ++y)
        fillPixels(reinterpret_cast<QRgb*>(image.scanLine(y)), image.width(), 0xFFFFFFFFu);
    if (!canvas_)
        canvas_ = std::make_unique<Canvas>(pixels);
    Canvas& canvas = *canvas_;
    canvas.setTarget(pixels);
    canvas.setPageBand(top, height_);
    canvas.setPictureScaler(scaler_);
    canvas.setBoxedPicture(pictogram_ ? picture_ : nullptr, pictogram_);
    if (pictures_.size() > 1)
        drawSign(canvas, layout_, pictures_);
    else
        drawSign(canvas, layout_, *picture_);
    slot.band = band;
}

void SignBands::drawAhead(int first, int step)
{
    const int count = bandCount();
    for (int band = first; band >= 0 && band < count; band += step) {
        int slot = -1;
        {
            std::unique_lock lock(mutex_);
            changed_.wait(lock, [&] { return stopping_ || !free_.empty(); });
            if (stopping_)
                return;
            slot = free_.front();
            free_.pop_front();
        }
        try {
            draw(slots_[static_cast<std::size_t>(slot)], band);
        } catch (...) {
            std::lock_guard lock(mutex_);
            failure_ = std::current_exception();
            changed_.notify_all();
            return;
        }
        {
            std::lock_guard lock(mutex_);
            ready_.push_back(slot);
        }
        changed_.notify_all();
    }
}

RowBand SignBands::band(int y)
{
    if (y < 0 || y >= height_)
        throw std::out_of_range("SignBands::band: row outside the sign");
    const int band = y / bandRows_;
    if (step_ == 0) {
        // The first band asked for says the order.
        step_ = band == bandCount() - 1 && band > 0 ? -1 : 1;
        nextBand_ = band;
        if (progress_)
            progress_->begin(QString(), bandCount());
        // The pictogram's first rows are made while the rows before them are drawn and written.
        if (pictogram_ && layout_.frame.picture)
            pictogram_->prepare(QSize(layout_.frame.picture->width(), layout_.frame.picture->height()), step_ > 0,
                                bandRows_);
        if (drawing_ == Drawing::Ahead) {
            thread_ = WorkerThread::start([this, first = band, step = step_] { drawAhead(first, step); });
            if (!thread_)
                drawing_ = Drawing::OnCaller; // no thread to spare: drawn here, as asked for
        }
    }
    if (band != nextBand_)
        throw std::logic_error("SignBands::band: bands asked out of order");
    if (progress_) {
        progress_->line(step_ > 0 ? band : bandCount() - 1 - band);
        progress_->keepAlive();
    }

    Slot* slot = nullptr;
    if (drawing_ == Drawing::OnCaller) {
        slot = &slots_.front();
        draw(*slot, band);
    } else {
        std::unique_lock lock(mutex_);
        if (inUse_ >= 0) {
            free_.push_back(std::exchange(inUse_, -1));
            changed_.notify_all();
        }
        changed_.wait(lock, [&] { return !ready_.empty() || failure_; });
        if (ready_.empty())
            std::rethrow_exception(failure_);
        inUse_ = ready_.front();
        ready_.pop_front();
        slot = &slots_[static_cast<std::size_t>(inUse_)];
        if (slot->band != band)
            throw std::logic_error("SignBands::band: a band drawn out of order");
    }
    nextBand_ += step_;
    const int top = band * bandRows_;
    const QImage& image = slot->pixels->image();
    return {top, std::min(bandRows_, height_ - top), reinterpret_cast<const QRgb*>(image.constScanLine(0)),
            image.bytesPerLine() / qsizetype(sizeof(QRgb))};
}

void writeSignImage(const SignExportSettings& settings, Bitmap& picture, ExportFormat format, const QString& path,
                    const WriteOptions& options, PixelProgress* progress)
{
    SignBands bands(settings, picture, progress);
    writeImageFile(bands, format, path, options);
}

void writeSignImage(const SignExportSettings& settings, std::vector<Bitmap*> pictures, ExportFormat format,
                    const QString& path, const WriteOptions& options, PixelProgress* progress)
{
    SignBands bands(settings, std::move(pictures), progress);
    writeImageFile(bands, format, path, options);
}

void writeSignImage(const SignExportSettings& settings, ExportPictogram& pictogram, ExportFormat format,
                    const QString& path, const WriteOptions& options, PixelProgress* progress)
{
    SignBands bands(settings, pictogram, progress);
    writeImageFile(bands, format, path, options);
}
