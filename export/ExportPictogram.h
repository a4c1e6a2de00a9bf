#pragma once
// The pictogram of an export from pixels, made once at the size it has on the sign: an SVG drawn
// straight into its place, a bitmap scaled once from the picture as loaded. The recorded
// operations come out as on the picture rebuilt at export scale (rebuildExportPicture): the
// turns and mirrors done to the loaded picture (or to the SVG's drawing), the negative and the
// mask to each scaled pixel; then its transparent colour is left out and its smooth edges are
// unblended against it, as a stretch-draw of the rebuilt picture has them. It is made a slab of
// rows at a time as the bands of the page need them, so at print size it costs a few megabytes
// beside the picture as loaded, not the hundred of the whole.

#include "export/SignExport.h"
#include "pixels/BoxedPicture.h"

#include <QImage>
#include <memory>
#include <optional>

class SvgDrawing;

class ExportPictogram : public BoxedPicture {
public:
    // The settings' picture loaded (throws PictureReadError as loadSettingsPicture does); none
    // without a picture file or when the file gives an empty picture (an extension no reader
    // takes), which the rebuilt picture draws as it always has.
    static std::unique_ptr<ExportPictogram> make(const SignExportSettings& settings);
    ~ExportPictogram() override;

    // Its size at export scale after its turn, as the layout places it: the rebuilt picture's.
    PixelSize layoutSize() const { return layoutSize_; }

    QImage rows(QSize size, int top, int bottom) override;

    // The rows made at a time besides the ones asked for, at least; tests make them few so that
    // slabs meet everywhere. 0: about 6 MB of rows.
    void setSlabRows(int rows) { slabRows_ = rows; }

private:
    ExportPictogram() = default;
    // Rows [top, bottom) of the picture at `size` with the operations done, opaque.
    QImage opaqueRows(QSize size, int top, int bottom);
    void makeSlab(QSize size, int top, int bottom);

    PictureRecord record_;
    QRgb key_ = 0;
    PixelSize layoutSize_;
    // A bitmap: the picture as loaded, turned and mirrored. An SVG: its drawing, with the size
    // it is drawn at before its turn.
    QImage oriented_;
    std::unique_ptr<SvgDrawing> svg_;

    int slabRows_ = 0;
    QSize slabSize_;
    int slabTop_ = 0; // the rows of the picture the slab's rows [margin, margin + rows) are
    int slabBottom_ = 0;
    int slabMargin_ = 0;
    QImage slab_;
};
