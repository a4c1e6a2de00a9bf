#pragma once
// A pictogram that makes its pixels at the size of its place on the page, a slab of rows at a
// time, instead of being scaled from a bitmap as a whole: at print size the scaled picture would
// be a hundred megabytes, a slab of it a few.

#include <QImage>
#include <QSize>

class BoxedPicture {
public:
    virtual ~BoxedPicture() = default;
    // Rows [top, bottom) of the picture drawn into a place of `size`, as premultiplied ARGB: what
    // a stretch-draw paints over the page there, its transparent colour left out (alpha 0) and
    // its smooth edges as their ink at their coverage. Valid until the next call. Throws
    // std::bad_alloc when the memory is not there, or what reading the picture throws.
    virtual QImage rows(QSize size, int top, int bottom) = 0;
};
