// GIF through giflib, one record at a time, up to the end of the first image. The rest of the
// file (further frames, comments) is never read, so animations cost nothing.

#include "pictures/CzechReasons.h"
#include "pictures/PictureLoader.h"
#include "pictures/PictureReaders.h"

#include <gif_lib.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <vector>

namespace {

int readFromMemory(GifFileType* gif, GifByteType* out, int length)
{
    auto* src = static_cast<MemorySource*>(gif->UserData);
    return static_cast<int>(src->read(out, length > 0 ? static_cast<size_t>(length) : 0));
}

struct GifCloser {
    void operator()(GifFileType* gif) const
    {
        int error = 0;
        DGifCloseFile(gif, &error);
    }
};

[[noreturn]] void throwDamaged(const QString& displayName, const MemorySource& src, int error)
{
    if (src.truncated)
        throwUnreadable(displayName, QStringLiteral("soubor GIF je neúplný, chybí jeho konec"));
    throwUnreadable(displayName, QStringLiteral("soubor GIF je poškozený (%1)").arg(czechGifReason(error)));
}

// Decodes the first image onto the logical screen, which starts white.
QImage decodeFirstImage(GifFileType* gif, const MemorySource& src, int transparentIndex, const QString& displayName)
{
    const GifImageDesc& frame = gif->Image;
    // The frame is held to the picture limits too, so a tiny file cannot make the decoder
    // work through billions of pixels that would be cut off anyway.
    checkPictureSize(displayName, frame.Width, frame.Height);
    const ColorMapObject* map = frame.ColorMap ? frame.ColorMap : gif->SColorMap;
    if (!map || !map->Colors || map->ColorCount <= 0)
        throwUnreadable(displayName, QStringLiteral("soubor GIF nemá tabulku barev"));

    // Indexes past the colour table are black; the transparent index is white.
    std::array<QRgb, 256> colors;
    colors.fill(qRgb(0, 0, 0));
    for (int i = 0; i < std::min(map->ColorCount, 256); ++i)
        colors[i] = qRgb(map->Colors[i].Red, map->Colors[i].Green, map->Colors[i].Blue);
    if (transparentIndex >= 0 && transparentIndex < 256)
        colors[transparentIndex] = qRgb(255, 255, 255);

    QImage image(gif->SWidth, gif->SHeight, QImage::Format_RGB32);
    if (image.isNull())
        throwUnreadable(displayName, QStringLiteral("nedostatek paměti"));
    image.fill(Qt::white);

    // Interlaced rows come in four passes: every 8th from 0, every 8th from 4, every 4th from
    // 2, every 2nd from 1.
    struct Pass {
        int start, step;
    };
    static constexpr Pass kInterlaced[] = {{0, 8}, {4, 8}, {2, 4}, {1, 2}};
    static constexpr Pass kSequential[] = {{0, 1}};
    const Pass* passes = frame.Interlace ? kInterlaced : kSequential;
    const int passCount = frame.Interlace ? 4 : 1;

    std::vector<GifPixelType> line(static_cast<size_t>(frame.Width));
    const int left = frame.Left;
    const int visibleFrom = std::max(0, -left);
    const int visibleTo = std::clamp(image.width() - left, 0, frame.Width);
    for (int p = 0; p < passCount; ++p) {
        for (int row = passes[p].start; row < frame.Height; row += passes[p].step) {
            if (DGifGetLine(gif, line.data(), frame.Width) == GIF_ERROR)
                throwDamaged(displayName, src, gif->Error);
            const int y = frame.Top + row;
            if (y < 0 || y >= image.height())
                continue;
            auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = visibleFrom; x < visibleTo; ++x)
                out[left + x] = colors[line[static_cast<size_t>(x)]];
        }
    }
    return image;
}

} // namespace

QImage decodeGif(const QByteArray& data, const QString& displayName)
{
    MemorySource src(data);

    int error = 0;
    std::unique_ptr<GifFileType, GifCloser> gif(DGifOpen(&src, readFromMemory, &error));
    if (!gif) {
        if (error == D_GIF_ERR_NOT_GIF_FILE || (src.truncated && src.size < 6))
            throwUnreadable(displayName, QStringLiteral("soubor není ve formátu GIF"));
        throwDamaged(displayName, src, error);
    }
    checkPictureSize(displayName, gif->SWidth, gif->SHeight);

    int transparentIndex = NO_TRANSPARENT_COLOR;
    for (;;) {
        GifRecordType type = UNDEFINED_RECORD_TYPE;
        if (DGifGetRecordType(gif.get(), &type) == GIF_ERROR)
            throwDamaged(displayName, src, gif->Error);
        switch (type) {
        case EXTENSION_RECORD_TYPE: {
            int code = 0;
            GifByteType* block = nullptr;
            if (DGifGetExtension(gif.get(), &code, &block) == GIF_ERROR)
                throwDamaged(displayName, src, gif->Error);
            // The last graphic control block before the image says which index is see-through;
            // a malformed one is ignored.
            GraphicsControlBlock control;
            if (code == GRAPHICS_EXT_FUNC_CODE && block && DGifExtensionToGCB(block[0], block + 1, &control) == GIF_OK)
                transparentIndex = control.TransparentColor;
            while (block) {
                if (DGifGetExtensionNext(gif.get(), &block) == GIF_ERROR)
                    throwDamaged(displayName, src, gif->Error);
            }
            break;
        }
        case IMAGE_DESC_RECORD_TYPE:
            if (DGifGetImageDesc(gif.get()) == GIF_ERROR)
                throwDamaged(displayName, src, gif->Error);
            return decodeFirstImage(gif.get(), src, transparentIndex, displayName);
        case TERMINATE_RECORD_TYPE:
            throwUnreadable(displayName, QStringLiteral("soubor GIF neobsahuje žádný obrázek"));
        default:
            throwDamaged(displayName, src, D_GIF_ERR_WRONG_RECORD);
        }
    }
}
