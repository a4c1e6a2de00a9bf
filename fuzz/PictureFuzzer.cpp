// A libFuzzer target for one picture format, chosen at build time (TABELKY_FUZZ_EXTENSION): the
// bytes go through decodePicture, the readers and limits a file the user opens goes through.
// Besides a crash, leak or hang, a result that breaks decodePicture's promises is a finding
// too: any exception other than PictureReadError, a message that does not name the file, or an
// image that is not an opaque Format_RGB32 picture within the pixel cap.

#include "pictures/PictureLoader.h"
#include "pixels/Errors.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QImage>
#include <QString>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#ifndef TABELKY_FUZZ_EXTENSION
#error "TABELKY_FUZZ_EXTENSION must name the format, e.g. png"
#endif

namespace {

constexpr const char* kDisplayName = "fuzz." TABELKY_FUZZ_EXTENSION;
constexpr int kPreviewLongerSide = 246;

[[noreturn]] void broken(const char* what)
{
    std::fprintf(stderr, "decodePicture broke its promise: %s\n", what);
    std::abort();
}

// The AND of every pixel: reading each one lets the sanitizers see one that comes from memory
// nobody wrote. Left out of the coverage tracing (coverage-ignore.txt), which would cost a call
// per pixel.
QRgb andOfAllPixels(const QImage& image)
{
    QRgb all = ~0u;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            all &= line[x];
    }
    return all;
}

void checkImage(const QImage& image)
{
    if (image.isNull())
        broken("a null image without an error");
    if (image.format() != QImage::Format_RGB32)
        broken("an image not in Format_RGB32");
    const long long w = image.width(), h = image.height();
    if (w > kMaxPictureSide || h > kMaxPictureSide || w * h > kMaxPicturePixels)
        broken("an image beyond the pixel cap");
    if (qAlpha(andOfAllPixels(image)) != 255)
        broken("a pixel that is not opaque");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // Qt's image readers want an application object; libFuzzer's own arguments stay away
    // from Qt's argument parsing.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "fuzz_picture";
    static char* argv[] = {name, nullptr};
    static QGuiApplication app(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // No copy: the readers see exactly the fuzzer's buffer, so reading past its end is caught.
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    try {
        // An SVG is drawn at the preview's size: enough to run every drawing step, and far
        // cheaper than print size under the sanitizers. Bitmaps ignore the size.
        checkImage(decodePicture(bytes, QStringLiteral(TABELKY_FUZZ_EXTENSION), QString::fromLatin1(kDisplayName),
                                 kPreviewLongerSide));
    } catch (const PictureReadError& e) {
        if (std::strstr(e.what(), kDisplayName) == nullptr)
            broken("an error message that does not name the file");
    }
    return 0;
}
