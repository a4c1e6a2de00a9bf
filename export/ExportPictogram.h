#pragma once
// The pictogram of an export from pixels, made once at the size it has on the sign: an SVG drawn
// straight into its place, a bitmap scaled once from the picture as loaded. The recorded
// operations come out as on the picture rebuilt at export scale (pictureRaster): the
// turns and mirrors done to the loaded picture (or to the SVG's drawing), the negative and the
// mask to each scaled pixel; then its transparent colour is left out and its smooth edges are
// unblended against it, as a stretch-draw of the rebuilt picture has them. It is made a slab of
// rows at a time as the bands of the page need them, the next slab on a thread of its own while
// the last is drawn, so at print size it costs a few megabytes beside the picture as loaded, not
// the hundred of the whole.

#include "document/SignDocument.h"
#include "pictures/PictureSource.h"
#include "pixels/BoxedPicture.h"
#include "pixels/ParallelRows.h"
#include "sign/SignLayout.h"

#include <QImage>
#include <memory>
#include <optional>

class SvgDrawing;

class ExportPictogram : public BoxedPicture {
public:
    // The pictogram of `source` as the settings show it; none for the blank square or an empty
    // picture, which the picture rebuilt at export scale draws as it always has.
    static std::unique_ptr<ExportPictogram> make(std::shared_ptr<const PictureSource> source,
                                                 const SignExportSettings& settings);
    ~ExportPictogram() override;

    // Its size at export scale after its turn, as the layout places it: the rebuilt picture's.
    PixelSize layoutSize() const { return layoutSize_; }

    QImage rows(QSize size, int top, int bottom) override;

    // Starts making the first slab for a place of `size` on a thread of its own, while the rows
    // above the pictogram (below it, `downward` false) are drawn and written. From then on the
    // next slab is always made ahead so, in the direction the rows are asked for; `bandRows` is
    // how many rows the page's bands ask for at a time.
    void prepare(QSize size, bool downward, int bandRows);

    // The rows made at a time besides the ones asked for, at least; tests make them few so that
    // slabs meet everywhere. 0: about 4 MB of rows.
    void setSlabRows(int rows) { slabRows_ = rows; }

private:
    // Rows [top, top + rows) of the picture at one size, made with `margin` rows more above.
    struct Slab {
        QImage image;
        QSize size;
        int top = 0;
        int bottom = 0;
        int margin = 0;
        bool holds(QSize s, int from, int to) const
        {
            return !image.isNull() && size == s && from >= top && to <= bottom;
        }
    };

    ExportPictogram() = default;
    // Rows [top, bottom) of the picture at `size` with the operations done, opaque.
    QImage opaqueRows(QSize size, int top, int bottom) const;
    Slab makeSlab(QSize size, int first, int last) const;
    int slabLength(QSize size) const;
    // The slab made ahead, once its thread is done; an empty one when it failed.
    Slab takeAhead();
    void startAhead(QSize size, int first, int last);

    PictureRecord record_;
    QRgb key_ = 0;
    PixelSize layoutSize_;
    // A bitmap: the picture as loaded, turned and mirrored. An SVG: its drawing, in its source.
    QImage oriented_;
    std::shared_ptr<const PictureSource> source_;
    const SvgDrawing* svg_ = nullptr;

    int slabRows_ = 0;
    Slab slab_;
    bool downward_ = true;
    int askedRows_ = 1;                    // the most rows asked for at once
    Slab ahead_;                           // written by the thread, read once it is joined
    std::unique_ptr<WorkerThread> thread_; // last: joined before anything it uses goes
};
