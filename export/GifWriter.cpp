// GIF through giflib: every pixel mapped by itself to the 216-colour cube (each channel to one of
// 0, 51, ..., 255), stored with a local 256-entry table holding the cube. The global table starts
// with white, the sign's background colour and black, padded with black to 4 entries.

#include "export/FormatWriters.h"
#include "pixels/Errors.h"

#include <QIODevice>
#include <array>
#include <utility>
#include <vector>

#include <gif_lib.h>

namespace {

constexpr int kCubeSteps = 6;
constexpr int kLocalTableSize = 256;
constexpr int kGlobalTableSize = 4;
constexpr int kGifMaxSide = 65535;

// giflib hands over blocks of at most 255 bytes; they are gathered into large writes.
struct GifSink {
    QIODevice* device = nullptr;
    bool failed = false;
    std::vector<char> buffer;

    bool flush()
    {
        if (!failed && !buffer.empty() && !writeFully(*device, buffer.data(), static_cast<qint64>(buffer.size())))
            failed = true;
        buffer.clear();
        return !failed;
    }
};

constexpr std::size_t kSinkSize = 1 << 16;

int writeToDevice(GifFileType* gif, const GifByteType* data, int length)
{
    auto* sink = static_cast<GifSink*>(gif->UserData);
    if (sink->failed)
        return 0;
    if (sink->buffer.size() + static_cast<std::size_t>(length) > kSinkSize && !sink->flush())
        return 0;
    sink->buffer.insert(sink->buffer.end(), data, data + length);
    return length;
}

// Cube index r·36 + g·6 + b, with a channel value v on step (v + 3) div 51.
struct CubeLookup {
    std::array<GifPixelType, 256> red{}, green{}, blue{};
    CubeLookup()
    {
        for (int v = 0; v < 256; ++v) {
            const int step = (v + 3) / 51;
            red[v] = static_cast<GifPixelType>(step * kCubeSteps * kCubeSteps);
            green[v] = static_cast<GifPixelType>(step * kCubeSteps);
            blue[v] = static_cast<GifPixelType>(step);
        }
    }
};

GifColorType gifColor(int r, int g, int b)
{
    GifColorType c;
    c.Red = static_cast<GifByteType>(r);
    c.Green = static_cast<GifByteType>(g);
    c.Blue = static_cast<GifByteType>(b);
    return c;
}

// Frees a giflib colour map at scope end.
struct MapHolder {
    ColorMapObject* map;
    ~MapHolder() { GifFreeMapObject(map); }
};

class GifWriter : public ImageWriter {
public:
    explicit GifWriter(Color signBackColor) : back_(signBackColor) {}

    void write(RowSource& image, QIODevice& device) override
    {
        checkWritable(image, "GIF", kGifMaxSide);
        const int width = image.width();
        const int height = image.height();

        MapHolder global{GifMakeMapObject(kGlobalTableSize, nullptr)};
        MapHolder local{GifMakeMapObject(kLocalTableSize, nullptr)};
        if (!global.map || !local.map)
            throw std::bad_alloc();
        for (int i = 0; i < kGlobalTableSize; ++i)
            global.map->Colors[i] = gifColor(0, 0, 0);
        global.map->Colors[0] = gifColor(255, 255, 255);
        global.map->Colors[1] = gifColor(colorRed(back_), colorGreen(back_), colorBlue(back_));
        for (int i = 0; i < kLocalTableSize; ++i) {
            if (i < kCubeSteps * kCubeSteps * kCubeSteps)
                local.map->Colors[i] = gifColor(51 * (i / 36), 51 * (i / 6 % 6), 51 * (i % 6));
            else
                local.map->Colors[i] = gifColor(0, 0, 0);
        }

        GifSink sink{&device, false, {}};
        sink.buffer.reserve(kSinkSize);
        int error = 0;
        GifFileType* gif = EGifOpen(&sink, writeToDevice, &error);
        if (!gif)
            fail(sink, error);
        static const CubeLookup cube;
        std::vector<GifPixelType> line(static_cast<std::size_t>(width));
        // Closing writes the trailer and frees the handle, also after a failure; rows that cannot
        // be made leave by an exception, and the handle is freed then too.
        struct Close {
            GifFileType* gif;
            int error = 0;
            bool close()
            {
                GifFileType* g = std::exchange(gif, nullptr);
                return EGifCloseFile(g, &error) == GIF_OK;
            }
            ~Close()
            {
                if (gif)
                    close();
            }
        } closer{gif};
        bool ok = EGifPutScreenDesc(gif, width, height, 8, 0, global.map) == GIF_OK &&
                  EGifPutImageDesc(gif, 0, 0, width, height, false, local.map) == GIF_OK;
        RowBand band;
        for (int y = 0; ok && y < height; ++y) {
            if (y >= band.top + band.rows)
                band = image.band(y);
            const QRgb* src = band.row(y);
            for (int x = 0; x < width; ++x) {
                const QRgb p = src[x];
                line[static_cast<std::size_t>(x)] = static_cast<GifPixelType>(
                    cube.red[(p >> 16) & 0xFF] + cube.green[(p >> 8) & 0xFF] + cube.blue[p & 0xFF]);
            }
            ok = EGifPutLine(gif, line.data(), width) == GIF_OK;
        }
        if (!ok)
            error = gif->Error;
        if (!closer.close() && ok) {
            ok = false;
            error = closer.error;
        }
        sink.flush();
        if (!ok || sink.failed)
            fail(sink, error);
    }

private:
    [[noreturn]] static void fail(const GifSink& sink, int error)
    {
        if (sink.failed) {
            QString text = sink.device->errorString();
            if (text.isEmpty())
                text = QStringLiteral("zápis se nezdařil");
            throw ImageWriteError("GIF: " + text.toStdString());
        }
        const char* text = GifErrorString(error);
        throw ImageWriteError(std::string("GIF: ") + (text ? text : "neznámá chyba"));
    }

    Color back_;
};

} // namespace

std::unique_ptr<ImageWriter> makeGifWriter(Color signBackColor) { return std::make_unique<GifWriter>(signBackColor); }
