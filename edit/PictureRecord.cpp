#include "edit/PictureRecord.h"

#include "edit/Mask.h"
#include "edit/Transforms.h"

void ReplayPictureRecord(std::unique_ptr<Bitmap>& picture, const PictureRecord& record, PixelProgress* progress)
{
    if (record.negated)
        NegatePicture(picture, progress);
    if (record.mirroredX)
        MirrorPictureX(picture, progress);
    if (record.mirroredY)
        MirrorPictureY(picture, progress);
    switch (record.quarterTurns % 4) {
    case 1:
        RotatePicture90(picture, progress);
        break;
    case 2:
        RotatePicture180(picture, progress);
        break;
    case 3:
        RotatePicture270(picture, progress);
        break;
    default:
        break;
    }
    if (record.mask.applied)
        RecolourPicture(*picture, record.mask.key, record.mask.inside, record.mask.outside, progress);
}
