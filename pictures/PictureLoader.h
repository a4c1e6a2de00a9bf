#pragma once
// Reading pictograms: BMP, GIF (its first image), JPEG, PNG and SVG, chosen by the lower-case
// extension, always under the limits below. Errors are PictureReadError with a Czech message that
// names the file.
//
// A bitmap is read at its own size. An SVG has no pixels of its own: it is drawn from its outlines
// onto white at the size the caller asks for (the preview's or the export's), so it is sharp at
// any size; its empty background is white like the transparent parts of a PNG.
//
// Limits, all checked before the pixels are decoded:
// - a file larger than kMaxPictureFileBytes is not read at all;
// - a picture of more than kMaxPicturePixels pixels, or with a side longer than kMaxPictureSide,
//   is refused from its header (a GIF's first image is held to the same limits, so a tiny file
//   cannot make the decoder work through billions of pixels);
// - Qt's image allocation limit is kImageAllocationLimitMB, enough for the largest picture the
//   pixel cap lets through and no more; PNG chunks other than the pixels and the palette are
//   skipped unread, and no chunk may allocate more than kMaxPngChunkBytes, so a small file
//   cannot ask for a huge buffer.
//
// What the readers make of damaged files:
// - JPEG (libjpeg): any damage libjpeg reports (a truncated file, a bad Huffman code, data that
//   ends before its scan does) refuses the file; stray bytes between markers and a bad colour
//   profile do not. A multi-scan (progressive) file may hold at most 100 scans, and the memory
//   its coefficients need is checked from the header against kMaxJpegDecoderBytes. The EXIF
//   orientation is applied; CMYK and YCCK files are turned into RGB without a colour profile.
// - PNG (libpng): any error, a truncated file included, refuses the file; CRC errors of
//   ancillary chunks only drop those chunks.
// - GIF (giflib, record by record): a file whose first image is cut short or undecodable, or that
//   has no image or no colour table, is refused. Parts of the first image outside the logical
//   screen are cut off; screen pixels the first image does not cover are white.
// - BMP (Qt): pixels the file does not define, in a truncated file or skipped by an RLE file,
//   are white; a file that defines no pixel at all is refused.
//
// What SVG files may hold (pictures/SvgPictureReader.cpp checks the XML before Qt's SVG module sees
// it): at most kMaxSvgFileBytes, kMaxSvgElements elements (an element drawn through "use" counts
// as often as it is drawn), nested at most kMaxSvgDepth deep; no reference to another file or
// address (href, url(), @import, external entities, embedded "data:" files), no entity that
// refers to other entities, and at most kMaxSvgEntityChars characters of entity text in all.
// Scripts and event attributes are never run. The drawn picture is held to the pixel cap.
//
// Pixels that a file marks as transparent become white (partly transparent ones are blended onto
// white), so they match the transparent colour that a loaded picture gets.

#include "pixels/Bitmap.h"

#include <QByteArray>
#include <QImage>
#include <QString>

// Largest picture accepted, in pixels (width x height); an 8192 x 8192 picture just fits.
constexpr long long kMaxPicturePixels = 8192LL * 8192LL;
// Largest side accepted.
constexpr int kMaxPictureSide = 32768;
// Largest file read; a 32-bit BMP at the pixel cap (256 MiB of pixels) fits.
constexpr long long kMaxPictureFileBytes = 320LL * 1024 * 1024;
// Qt's allocation limit while reading: 4 bytes for each pixel of the largest picture.
constexpr int kImageAllocationLimitMB = static_cast<int>(kMaxPicturePixels * 4 / (1024 * 1024));
// Largest PNG chunk libpng may buffer (palettes and transparency tables are tiny).
constexpr unsigned kMaxPngChunkBytes = 16u * 1024 * 1024;
// What libjpeg may keep of a progressive JPEG's coefficients (2 bytes each, 64 a block): enough
// for four full-size components of the largest picture.
constexpr long long kMaxJpegDecoderBytes = kMaxPicturePixels * 4 * 2;
// An SVG pictogram is a few kilobytes of outlines; a long file is mostly a slow one to draw.
constexpr long long kMaxSvgFileBytes = 8LL * 1024 * 1024;
constexpr int kMaxSvgElements = 20000;
constexpr int kMaxSvgDepth = 100;
constexpr long long kMaxSvgEntityChars = 1024 * 1024;
// The outlines Qt's rasteriser must fill (SvgDrawingCost.h), measured on the picture drawn with
// its longer side kSvgCostSampleSide, at most this many times its width plus height.
constexpr int kSvgCostSampleSide = 1000;
// The shipped pictograms come to 1.5 to 8.2; at 40, the worst a file can do costs a few seconds
// at print size.
constexpr int kMaxSvgOutlineRatio = 40;

// The characters after the name's last ".", in their own case; empty when there is no dot.
QString FileExtension(const QString& fileName);

// A reader of picture files: the lower-case extension it reads, the largest file it takes, whether
// the picture is a drawing (an SVG, drawn at the size asked for and as shapes on vector output)
// rather than pixels, and its decoder. A new format is one line of the table in PictureLoader.cpp.
struct PictureReader {
    const char* extension;
    long long maxFileBytes;
    bool vector;
    // Format_RGB32, every pixel opaque; a drawing with its longer side `vectorLongerSide` (0: at its
    // own size). Throws PictureReadError.
    QImage (*decode)(const QByteArray& data, const QString& displayName, int vectorLongerSide);
};

// The reader of files of exactly this extension; none for any other.
const PictureReader* pictureReaderOf(const QString& extension);

// Whether the file's extension is that of a drawing (SVG) the readers take: the one rule for
// "SVG by extension".
bool isVectorPicture(const QString& fileName);

// True when LoadPicture reads files of this extension: "bmp", "gif", "jpeg", "jpg", "png" or
// "svg" exactly. The one rule for picture files: the picture list, drag and drop, sign files and
// the command line all go by it.
bool isLoadableExtension(const QString& extension);

// The picture list's mask made from the same rule: "*.bmp;*.gif;*.jpeg;*.jpg;*.png;*.svg", to be
// matched in its own letter case.
QString pictureFileMask();

// „bmp“, „gif“, „jpeg“, „jpg“, „png“ nebo „svg“: the extensions for a Czech message.
QString loadableExtensionList();

// The one rule for whether a picture file may be read, for the window and the tools alike: its
// extension is one LoadPicture reads, in lower case, and the file is there and is a regular file
// (a pipe or a device is never opened, as reading it could wait for ever). Throws
// PictureReadError with a Czech message that names the file as `shownName` (by default the
// file's name) and says what the user can do.
void requirePictureFile(const QString& path, const QString& shownName = QString());

// What is said when a picture file is not there (deleted, moved or renamed), wherever the
// program looks for it: one cause, one message.
QString missingPictureMessage(const QString& shownName);

// Loads the file into `bitmap` by its extension, as isLoadableExtension says. Any other
// extension (also "PNG") loads nothing and leaves `bitmap` as it was. Throws PictureReadError
// when the file cannot be read, and then too `bitmap` stays as it was.
//
// `vectorLongerSide` is the size an SVG is drawn at: its longer side that many pixels, the other
// in the picture's proportions (rounded as fitLongerSide rounds, at least 1), so fitting the
// result to that side again changes nothing. 0 draws it at the size the file states. Bitmaps
// are read at their own size whatever it says.
void LoadPicture(Bitmap& bitmap, const QString& fileName, int vectorLongerSide = 0);

// The file's bytes as LoadPicture reads them, under its size limits, for a reader that draws
// them itself (SvgDrawing.h). Throws PictureReadError with LoadPicture's messages.
QByteArray readPictureBytes(const QString& fileName);

// Decodes a file's bytes as LoadPicture does, under the same limits (except the file size of
// bitmaps, which the caller bounds). `extension` chooses the reader as in LoadPicture; any other
// gives a null image. `displayName` is the file name the error messages show. The result is
// Format_RGB32, every pixel opaque. Throws PictureReadError.
QImage decodePicture(const QByteArray& data, const QString& extension, const QString& displayName,
                     int vectorLongerSide = 0);
