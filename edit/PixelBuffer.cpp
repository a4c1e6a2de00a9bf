/*
 * Allocates RGB32 images from an anonymous mapping for large sizes on Linux, which the QImage
 * frees through a callback, and through Qt otherwise; failure throws instead of returning a null
 * image.
 */
#include "edit/PixelBuffer.h"

#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace {

#if defined(__linux__)
constexpr qsizetype kHugeThreshold = qsizetype(4) << 20; // below this, pages are no matter

// munmap needs the length too, but QImage hands its cleanup function a single pointer, so both
// travel in this heap record.
struct Mapping {
    void* address;
    size_t length;
};

void unmap(void* info)
{
    auto* mapping = static_cast<Mapping*>(info);
    munmap(mapping->address, mapping->length);
    delete mapping;
}
#endif

} // namespace

QImage newUninitialisedRgb32(int width, int height)
{
#if defined(__linux__)
    const qsizetype bytes = qsizetype(width) * qsizetype(height) * qsizetype(sizeof(QRgb));
    if (width > 0 && height > 0 && bytes >= kHugeThreshold) {
        // Allocated before the mapping, so a throwing new leaves no pages behind.
        auto* mapping = new Mapping{nullptr, size_t(bytes)};
        mapping->address = mmap(nullptr, mapping->length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (mapping->address == MAP_FAILED) {
            delete mapping;
            throw std::bad_alloc();
        }
        madvise(mapping->address, mapping->length, MADV_HUGEPAGE); // a hint; works without
        QImage image(static_cast<uchar*>(mapping->address), width, height, width * qsizetype(sizeof(QRgb)),
                     QImage::Format_RGB32, unmap, mapping);
        if (image.isNull()) { // Qt refused the size and will not call unmap
            unmap(mapping);
            throw std::bad_alloc();
        }
        return image;
    }
#endif
    // Zero and negative sizes also come here; Qt makes a null image of them, which ends in
    // bad_alloc.
    QImage image(width, height, QImage::Format_RGB32);
    if (image.isNull())
        throw std::bad_alloc();
    return image;
}
