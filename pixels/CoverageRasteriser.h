#pragma once
// Antialiased filling of polygons by their exact area coverage of each pixel, for the shapes of
// the sign. Rasterising gives a coverage mask: per row, spans of pixels with the alpha of each
// layer. Only the pixels an edge passes through get their own alphas; the runs between edges
// are single spans, so the work and the mask grow with rows and edge pixels, not with the area.
// Painting the mask composites the layers bottom to top in one pass, so a shape laid over its
// outline leaves no seam of the background between them; a kept mask paints again cheaply.

#include <QRgb>
#include <QtGlobal>
#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

struct PointF {
    double x = 0;
    double y = 0;
    friend bool operator==(const PointF&, const PointF&) = default;
};

// The pixels of an RGB32 image; pixel (x, y) covers the square [x, x + 1) x [y, y + 1).
struct PixelRows {
    QRgb* bits = nullptr;
    qsizetype stride = 0; // pixels from one row to the next
    int width = 0;
    int height = 0;
};

// n pixels from p in one colour.
void fillPixels(QRgb* p, std::ptrdiff_t n, QRgb colour);

class CoverageMask {
public:
    struct Span {
        int y;
        int x;
        int length;
        bool uniform;        // one set of alphas for all its pixels, else one set per pixel
        std::size_t alphaAt; // first of its alphas, layer by layer
    };

    int layers() const { return layers_; }
    bool isEmpty() const { return spans_.empty(); }
    // The alphas 0..255 of the layers at a pixel, 0 outside every span.
    std::vector<int> alphasAt(int x, int y) const;
    // Composites the layers' colours (alpha ignored) over the pixels, bottom layer first;
    // needs one colour per layer.
    void paint(const PixelRows& target, std::span<const QRgb> colours) const;
    // The same, moved by (dx, dy).
    void paintAt(const PixelRows& target, int dx, int dy, std::span<const QRgb> colours) const;
    // One layer from a grid of coverage 0..255, coverage(x, y) for 0 <= x < width and
    // 0 <= y < height, its top left pixel at (left, top).
    template <class Coverage>
    static CoverageMask fromCoverage(int left, int top, int width, int height, Coverage coverage);
    std::size_t bytes() const { return spans_.size() * sizeof(Span) + alphas_.size(); }

private:
    friend class CoverageRasteriser;
    int layers_ = 0;
    std::vector<Span> spans_; // row by row, left to right
    std::vector<std::uint8_t> alphas_;
};

class CoverageRasteriser {
public:
    // A closed polygon, filled by the nonzero rule, as the layer above those added before it.
    // A polygon with a coordinate that is not finite covers nothing.
    void addLayer(std::span<const PointF> polygon);
    // The coverage of the layers in the pixels of a width x height bitmap; forgets the layers.
    // Each row's coverage depends on that row alone, so rows [fromRow, toRow) alone may be
    // rasterised, as they would be in the whole bitmap.
    void rasterise(int width, int height, CoverageMask& mask);
    void rasterise(int width, int height, int fromRow, int toRow, CoverageMask& mask);

    // Coverage 0..1 to the 0..255 of a blend. Halves round up, also when the sum that made them
    // is off by a rounding error, so mirrored shapes come out mirrored.
    static int alphaOf(double coverage);
    // src over dst with alpha 0..255, each channel rounded to nearest.
    static QRgb blend(QRgb dst, QRgb src, int alpha);

private:
    struct Edge {
        double x0, y0, x1, y1; // y0 < y1
        double dxdy;
        double dir;   // +1 where the polygon runs down, -1 where it runs up
        double slope; // dir times the height per pixel of width
        int layer;
    };

    std::vector<Edge> edges_;
    int layers_ = 0;
    std::vector<std::size_t> rowStarts_; // per row from the first, where its edges start in order_
    std::vector<std::size_t> order_;
    std::vector<std::size_t> active_;
    // Per layer, the change of coverage from one pixel to the next in the current row (with two
    // cells to spare), zero outside the cells touched.
    std::vector<double> acc_;
    std::vector<std::pair<int, int>> touched_; // first pixel, and the cell that completes the coverage
    std::vector<double> sums_;
};

template <class Coverage>
CoverageMask CoverageMask::fromCoverage(int left, int top, int width, int height, Coverage coverage)
{
    CoverageMask mask;
    mask.layers_ = 1;
    for (int y = 0; y < height; ++y) {
        int x = 0;
        while (x < width) {
            std::uint8_t a = coverage(x, y);
            if (a == 0) {
                ++x;
                continue;
            }
            // A run of full cover, or of pixels each with their own.
            const int start = x;
            const bool full = a == 255;
            const std::size_t at = mask.alphas_.size();
            mask.alphas_.push_back(a);
            for (++x; x < width; ++x) {
                a = coverage(x, y);
                if (a == 0 || (a == 255) != full)
                    break;
                if (!full)
                    mask.alphas_.push_back(a);
            }
            mask.spans_.push_back({top + y, left + start, x - start, full, at});
        }
    }
    return mask;
}
