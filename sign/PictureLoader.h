#pragma once
// Reading pictograms: BMP, GIF (its first image) and PNG, chosen by the lower-case extension,
// always under the limits below. Errors are PictureReadError with a Czech message that names
// the file.

#include "sign/Bitmap.h"

#include <QString>

// Largest picture accepted, in pixels (width x height); checked before decoding.
constexpr long long kMaxPicturePixels = 8192LL * 8192LL;
// Largest side accepted.
constexpr int kMaxPictureSide = 32768;

// The characters after the name's last ".", in their own case; empty when there is no dot.
QString FileExtension(const QString& fileName);

// Loads the file into `bitmap` by its extension: "gif", "bmp" or "png" exactly. Any other
// extension (also "PNG") loads nothing and leaves `bitmap` as it was. Pixels the file marks as
// transparent become white. Throws PictureReadError when the file cannot be read.
void LoadPicture(Bitmap& bitmap, const QString& fileName);

// True when LoadPicture reads files of this extension.
bool isLoadableExtension(const QString& extension);
