#include "export/ExportPictogram.h"

#include "edit/PictureRecord.h"
#include "pictures/PictureLoader.h"
#include "pictures/SvgDrawing.h"
#include "pixels/KeyedEdges.h"
#include "pixels/ParallelRows.h"
#include "pixels/PictureScaling.h"
#include "sign/SignLayout.h"

#include <QPainter>
#include <QTransform>
#include <algorithm>
#include <new>

namespace {

// Each slab is made with this many rows more above and below than it gives: an edge pixel is
// unblended from the pixels up to kBlendDepth away, one more to see whether it touches the key.
constexpr int kSlabMargin = kBlendDepth + 2;
constexpr qint64 kSlabBytes = 4 << 20;

// The turns and mirrors of `record` as a map of a w x h picture's points, in the order the
// record is repeated: mirror along x, along y, then the anticlockwise quarter turns.
QTransform orientation(const PictureRecord& record, double w, double h)
{
    QTransform t;
    if (record.mirroredX)
        t *= QTransform(-1, 0, 0, 1, w, 0);
    if (record.mirroredY)
        t *= QTransform(1, 0, 0, -1, 0, h);
    switch (record.quarterTurns % 4) {
    case 1: // (x, y) to (y, w - x)
        t *= QTransform(0, -1, 1, 0, 0, w);
        break;
    case 2:
        t *= QTransform(-1, 0, 0, -1, w, h);
        break;
    case 3: // (x, y) to (h - y, x)
        t *= QTransform(0, 1, -1, 0, h, 0);
        break;
    default:
        break;
    }
    return t;
}

bool turnedSideways(const PictureRecord& record) { return record.quarterTurns % 2 == 1; }

// Calls work(row, width) for each row of `image`, on all cores when it is large.
template <typename Work>
void forEachRowsOf(QImage& image, Work work)
{
    const int w = image.width();
    uchar* const bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    forEachRowPiece(image.height(), kParallelRowGrain, isLargePicture(w, image.height()), [&](int from, int to) {
        for (int y = from; y < to; ++y)
            work(reinterpret_cast<QRgb*>(bits + y * stride), w);
    });
}

} // namespace

std::unique_ptr<ExportPictogram> ExportPictogram::make(std::shared_ptr<const PictureSource> source,
                                                       const SignExportSettings& settings)
{
    if (!source || source->isBlank())
        return nullptr;
    std::unique_ptr<ExportPictogram> p(new ExportPictogram);
    p->record_ = settings.record;
    p->key_ = toQRgb(settings.transparentColor);
    const bool sideways = turnedSideways(settings.record);
    if (const SvgDrawing* drawing = source->drawing()) {
        p->svg_ = drawing;
        p->source_ = std::move(source);
        const QSize drawn = drawing->drawnSize(settings.width);
        p->layoutSize_ = sideways ? PixelSize{drawn.height(), drawn.width()} : PixelSize{drawn.width(), drawn.height()};
        return p;
    }
    const QImage& loaded = source->pixels();
    if (loaded.isNull())
        return nullptr;
    const PixelSize fitted = fitLongerSide(loaded.width(), loaded.height(), settings.width);
    if (fitted.width <= 0 || fitted.height <= 0)
        return nullptr;
    p->layoutSize_ = sideways ? PixelSize{fitted.height, fitted.width} : fitted;
    // Turned and mirrored as loaded: each is a reordering of the pixels, so scaling afterwards
    // gives the pixels that scaling first would. Without a turn or mirror the source's pixels are
    // shared, not copied.
    PictureRecord orientationOnly = settings.record;
    orientationOnly.negated = false;
    orientationOnly.mask = {};
    auto oriented = std::make_unique<Bitmap>();
    oriented->adopt(QImage(loaded));
    ReplayPictureRecord(oriented, orientationOnly);
    p->oriented_ = oriented->image();
    return p;
}

ExportPictogram::~ExportPictogram() = default;

QImage ExportPictogram::opaqueRows(QSize size, int top, int bottom) const
{
    QImage rows;
    if (svg_) {
        rows = QImage(size.width(), bottom - top, QImage::Format_RGB32);
        if (rows.isNull())
            throw std::bad_alloc();
        rows.fill(Qt::white);
        const bool sideways = turnedSideways(record_);
        const QSizeF drawn = sideways ? QSizeF(size.height(), size.width()) : QSizeF(size);
        QPainter painter(&rows);
        painter.setTransform(orientation(record_, drawn.width(), drawn.height()) * QTransform::fromTranslate(0, -top));
        svg_->draw(painter, drawn);
    } else if (size.width() >= oriented_.width() && size.height() >= oriented_.height()) {
        rows = enlargedSharpRows(oriented_, size.width(), size.height(), top, bottom);
    } else {
        rows = averagedRows(oriented_, size.width(), size.height(), top, bottom);
    }
    // The negative, then the mask: each pixel by itself, as on the rebuilt picture.
    if (const RecordedColours recorded(record_); recorded.changesColours()) {
        forEachRowsOf(rows, [&](QRgb* row, int w) {
            for (int x = 0; x < w; ++x)
                row[x] = recorded(row[x]);
        });
    }
    return rows;
}

int ExportPictogram::slabLength(QSize size) const
{
    const qint64 rowBytes = std::max<qint64>(1, qint64(size.width()) * 4);
    return slabRows_ > 0 ? slabRows_ : static_cast<int>(std::max<qint64>(16, kSlabBytes / rowBytes));
}

ExportPictogram::Slab ExportPictogram::makeSlab(QSize size, int first, int last) const
{
    Slab made;
    const int withTop = std::max(0, first - kSlabMargin);
    const int withBottom = std::min(size.height(), last + kSlabMargin);
    QImage slab = opaqueRows(size, withTop, withBottom);
    // As a stretch-draw of the rebuilt picture has it: its blended edges unblended in place, then
    // the transparent colour left out.
    const std::vector<EdgeBlend> blends = blendedEdges(slab, key_);
    QRgb* const bits = reinterpret_cast<QRgb*>(slab.bits());
    for (const EdgeBlend& b : blends)
        bits[b.offset] = b.unblended;
    const QRgb key = key_;
    forEachRowsOf(slab, [key](QRgb* row, int w) {
        for (int x = 0; x < w; ++x)
            if (row[x] == key)
                row[x] = 0;
    });
    made.image = std::move(slab);
    made.size = size;
    made.top = first;
    made.bottom = last;
    made.margin = first - withTop;
    return made;
}

void ExportPictogram::startAhead(QSize size, int first, int last)
{
    if (first >= last)
        return;
    thread_ = WorkerThread::start([this, size, first, last] {
        try {
            ahead_ = makeSlab(size, first, last);
        } catch (...) {
            ahead_ = {}; // made again when it is needed, where the failure is said
        }
    });
}

ExportPictogram::Slab ExportPictogram::takeAhead()
{
    if (!thread_)
        return {};
    thread_->join();
    thread_.reset();
    return std::exchange(ahead_, Slab{});
}

void ExportPictogram::prepare(QSize size, bool downward, int bandRows)
{
    if (size.isEmpty())
        return;
    takeAhead();
    downward_ = downward;
    askedRows_ = std::max(askedRows_, bandRows);
    const int length = std::min(size.height(), slabLength(size));
    if (downward)
        startAhead(size, 0, length);
    else
        startAhead(size, size.height() - length, size.height());
}

QImage ExportPictogram::rows(QSize size, int top, int bottom)
{
    top = std::clamp(top, 0, size.height());
    bottom = std::clamp(bottom, top, size.height());
    if (size.isEmpty() || top == bottom)
        return QImage();
    askedRows_ = std::max(askedRows_, bottom - top);
    if (!slab_.holds(size, top, bottom)) {
        // Onward in the direction the rows are asked for: down from a row below the last slab's
        // top, up from one above it.
        if (!slab_.image.isNull() && slab_.size == size)
            downward_ = top >= slab_.top;
        slab_ = {}; // the last slab's memory first
        Slab ahead = takeAhead();
        if (ahead.holds(size, top, bottom)) {
            slab_ = std::move(ahead);
        } else {
            ahead = {};
            const int length = std::max(bottom - top, slabLength(size));
            slab_ = downward_ ? makeSlab(size, top, std::min(size.height(), top + length))
                              : makeSlab(size, std::max(0, bottom - length), bottom);
        }
        // The next band asked for may begin in this slab and end in the next: the next slab
        // reaches back by a band, so that it holds all of it.
        const int length = slabLength(size);
        if (downward_ && slab_.bottom < size.height()) {
            const int first = std::max(0, slab_.bottom - askedRows_);
            startAhead(size, first, std::min(size.height(), first + std::max(length, askedRows_)));
        } else if (!downward_ && slab_.top > 0) {
            const int last = std::min(size.height(), slab_.top + askedRows_);
            startAhead(size, std::max(0, last - std::max(length, askedRows_)), last);
        }
    }
    const int at = slab_.margin + (top - slab_.top);
    return QImage(slab_.image.constScanLine(at), slab_.image.width(), bottom - top, slab_.image.bytesPerLine(),
                  QImage::Format_ARGB32_Premultiplied);
}
