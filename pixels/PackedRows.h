#pragma once
// Rows of 32-bit pixels (0xAARRGGBB) as the three bytes a pixel that BMP and PNG files hold. The
// writers turn every row of a large sign this way, so it runs on the processor's byte shuffles
// where it has them: about ten times as fast as byte by byte.

#include <QRgb>
#include <cstdint>

enum class ByteOrder {
    Bgr, // blue, green, red: BMP
    Rgb, // red, green, blue: PNG
};

// Writes width * 3 bytes to `out`; the alpha byte is dropped.
void packRow(const QRgb* row, std::uint8_t* out, int width, ByteOrder order);
