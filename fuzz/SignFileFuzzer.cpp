// A libFuzzer target for sign files (*.tabelka): the bytes go through parseSignFile, the checks a
// file the user opens goes through, its embedded picture through the usual readers and limits.
// Besides a crash, leak or hang, these are findings too: any exception other than the two file
// errors, a refusal of the file that does not name it, a picture outside the readers' promises,
// or an accepted sign that does not read back the same after it is written again.

#include "document/SignFile.h"
#include "document/SignRanges.h"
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

namespace {

constexpr const char* kDisplayName = "fuzz.tabelka";

[[noreturn]] void broken(const char* what)
{
    std::fprintf(stderr, "parseSignFile broke its promise: %s\n", what);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "fuzz_tabelka";
    static char* argv[] = {name, nullptr};
    static QGuiApplication app(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    try {
        const SignDocument document = parseSignFile(bytes, QString::fromLatin1(kDisplayName));
        const SignExportSettings& s = document.settings;
        const bool hasPicture = document.pictureSource != nullptr;
        if (s.picturePath.isEmpty() == hasPicture)
            broken("a picture without a name, or a name without a picture");
        if (hasPicture && !document.pictureSource->isDrawing()) {
            const QImage& p = document.pictureSource->pixels();
            if (p.format() != QImage::Format_RGB32)
                broken("a picture not in Format_RGB32");
            if (p.width() > kMaxPictureSide || p.height() > kMaxPictureSide ||
                static_cast<long long>(p.width()) * p.height() > kMaxPicturePixels)
                broken("a picture beyond the pixel cap");
        }
        if (s.width < 1 || s.width > kExportMaxWidth || s.height < 1 || s.height > kExportMaxHeight ||
            s.textSize < kTextSizeMin || s.textSize > kTextSizeMax || s.pictureSizePercent < kPictureSizeMin ||
            s.pictureSizePercent > kPictureSizeMax || document.quality < kQualityMin ||
            document.quality > kQualityMax || document.text.size() > kMaxSignTextLength)
            broken("a value out of range accepted");
        if (!(parseSignFile(signFileBytes(document), QString::fromLatin1(kDisplayName)) == document))
            broken("an accepted sign that reads back differently");
    } catch (const SignFileError& e) {
        if (std::strstr(e.what(), kDisplayName) == nullptr)
            broken("a refusal that does not name the file");
    } catch (const PictureReadError&) {
        // The embedded picture refused by its reader, which names the picture.
    }
    return 0;
}
