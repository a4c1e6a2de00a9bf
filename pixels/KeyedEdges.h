#pragma once
// The smooth edge of a pictogram drawn on its transparent colour blends the two: a black shape
// on white has grey pixels around it. Drawn as they are, they show as a light rim on any other
// background. Here each such pixel becomes the ink it blends at the coverage it has, so that the
// background shows through it instead of the transparent colour.
//
// A pixel counts as blended when it is not of the transparent colour and touches it (its eight
// neighbours), or lies on the way inward from such a pixel to the ink, at most kBlendDepth
// pixels in, each step more inked than the last. The ink is where that way ends: the most inked
// pixel reached. The coverage is how far the pixel lies from the transparent colour towards the
// ink; where the way ends a hair from the transparent colour itself, the pixel is left out with
// it. Pixels of the picture's inside keep their colour exactly, however light: a light grey area
// beside the transparent colour is the ink of its own edge. A picture of two colours (as the
// mask makes it) has no blended pixels at all.

#include <QImage>
#include <QRgb>
#include <vector>

// How deep a smooth edge may reach inward from the transparent colour, in pixels: a pictogram
// enlarged to print size may have edges that rise over a dozen pixels or more. The way inward
// ends earlier wherever the ink stops getting stronger.
constexpr int kBlendDepth = 32;

struct EdgeBlend {
    qsizetype offset; // y * stride + x, in pixels
    QRgb original;
    // The ink at the pixel's coverage, premultiplied ARGB; the transparent colour itself where
    // nothing of the ink is left.
    QRgb unblended;
};

// The blended pixels of `picture` (RGB32), with `key` the transparent colour (0xFFRRGGBB).
// Large pictures are searched on all cores. Throws std::bad_alloc when the memory is not there.
std::vector<EdgeBlend> blendedEdges(const QImage& picture, QRgb key);

// While it lives, the blended pixels of `picture` hold their unblended values in place, so that
// the picture reads as premultiplied ARGB with the key colour left out; they are put back when
// it ends.
class UnblendedEdges {
public:
    UnblendedEdges(QImage& picture, QRgb key);
    ~UnblendedEdges();
    UnblendedEdges(const UnblendedEdges&) = delete;
    UnblendedEdges& operator=(const UnblendedEdges&) = delete;

private:
    QImage& picture_;
    std::vector<EdgeBlend> blends_;
};
