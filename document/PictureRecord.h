#pragma once
// What has been done to the pictogram since it was loaded, kept so that the export can load the
// picture again and repeat it at export scale.
//
// Turns and mirrors compose to one of eight orientations, and negatives and masks to one
// recolouring, so whatever the order of the user's clicks the record holds a canonical form:
// replayed in its fixed order (negative, mirror along x, mirror along y, the quarter turns, the
// mask) it gives exactly the picture the user sees. The mirror flags are therefore about the
// axes of the picture as it was loaded: a mirror along x done after an odd number of quarter turns
// is a mirror along y of the loaded picture.

#include "pixels/Color.h"

// Every mask since the load, as one recolouring of the picture after its negative: pixels of
// exactly `key` become `inside`, all others `outside`.
struct MaskRecord {
    bool applied = false;
    Color key = kWhite;
    Color inside = kWhite;
    Color outside = kBlack;
    friend bool operator==(const MaskRecord&, const MaskRecord&) = default;
};

struct PictureRecord {
    bool negated = false;            // an odd number of negatives
    bool mirroredX = false;          // mirrored along x, in the loaded picture's axes
    bool mirroredY = false;          // mirrored along y, in the loaded picture's axes
    unsigned short quarterTurns = 0; // anticlockwise quarter turns; wraps at 65536, a multiple of 4
    MaskRecord mask;
    friend bool operator==(const PictureRecord&, const PictureRecord&) = default;
};

// The record after one more operation on the picture it describes.
void recordTurn(PictureRecord& record, int quarterTurns); // 1, 2 or 3 anticlockwise
void recordMirrorX(PictureRecord& record);
void recordMirrorY(PictureRecord& record);
void recordNegative(PictureRecord& record);
// A mask painting every pixel that is not exactly `transparent` in `mask`.
void recordMask(PictureRecord& record, Color transparent, Color mask);

// One press of a picture button, in the window or as an option of the tool.
struct PictureOperationStep {
    enum Kind { Negative, MirrorX, MirrorY, Turn, Mask } kind;
    int quarterTurns = 0; // Turn: 1, 2 or 3 anticlockwise
    Color mask = kBlack;  // Mask: the colour of the silhouette
};

// What a picture operation changes of the sign: the record, and the transparent and mask colours,
// which a negative inverts with the picture.
struct PictureOperationState {
    PictureRecord record;
    Color transparent = kWhite;
    Color mask = kBlack;
};

// The one meaning of a picture button for the window and the tool alike. A mask makes `mask` the
// mask colour; the caller refuses a mask of the transparent colour before.
void applyPictureOperation(PictureOperationState& state, const PictureOperationStep& step);
