#pragma once
// The record of a picture's operations (document/PictureRecord.h) repeated on its pixels.

#include "document/PictureRecord.h"
#include "edit/PixelProgress.h"
#include "pixels/Bitmap.h"

#include <QRgb>
#include <memory>

// What the record's negative and mask make of a pixel's colour (0xAARRGGBB, opaque), as
// ReplayPictureRecord makes it wherever its turns and mirrors put the pixel: the one rule the
// export's rows of the pictogram and an SVG's shapes follow.
class RecordedColours {
public:
    explicit RecordedColours(const PictureRecord& record)
        : negated_(record.negated), masked_(record.mask.applied), key_(toQRgb(record.mask.key) & 0x00FFFFFFu),
          inside_(toQRgb(record.mask.inside)), outside_(toQRgb(record.mask.outside))
    {
    }
    // Whether any colour changes.
    bool changesColours() const { return negated_ || masked_; }
    QRgb operator()(QRgb p) const
    {
        if (negated_)
            p ^= 0x00FFFFFFu;
        if (masked_)
            p = (p & 0x00FFFFFFu) == key_ ? inside_ : outside_;
        return p;
    }

private:
    bool negated_;
    bool masked_;
    QRgb key_;
    QRgb inside_;
    QRgb outside_;
};

// Repeats the record on a freshly loaded picture: negative, mirror x, mirror y, the quarter
// turns modulo 4, then the mask.
void ReplayPictureRecord(std::unique_ptr<Bitmap>& picture, const PictureRecord& record,
                         PixelProgress* progress = nullptr);
