#pragma once
// A sign's picture as it was read: the file's bytes, decoded once into pixels or, for an SVG, into
// its checked drawing; or the blank square a sign shows before any picture is chosen. It is made
// when a picture is chosen, dropped or comes with an opened sign, and every output draws from it
// (the raster at a size, the rows of the banded export and the shapes of vector output are made
// from it above this library), so nothing reads or decodes the picture again. A sign holds one
// per picture; they are shared and never change.

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>
#include <memory>
#include <vector>

class SvgDrawing;

class PictureSource {
public:
    ~PictureSource();
    PictureSource(const PictureSource&) = delete;
    PictureSource& operator=(const PictureSource&) = delete;

    // The blank square: no picture file.
    static std::shared_ptr<const PictureSource> blank();

    // Reads the file under the one rule for picture files (requirePictureFile) and decodes it.
    // Messages name it `shownName`, by default the file's name. Throws PictureReadError.
    static std::shared_ptr<const PictureSource> fromFile(const QString& path, const QString& shownName = QString());

    // Decodes bytes already read (a sign file's, or the file's read elsewhere) of the picture
    // called `name`, whose extension chooses the reader. Throws PictureReadError, and for an
    // extension no reader takes PictureReadError too (the caller has checked the name by then).
    static std::shared_ptr<const PictureSource> fromBytes(const QByteArray& bytes, const QString& name,
                                                          const QString& shownName = QString());

    // The picture file read again, as an export does before drawing: `source` itself when the
    // file still holds the same bytes, else the file decoded anew. Throws PictureReadError with
    // fromFile's messages when it cannot be read any more.
    static std::shared_ptr<const PictureSource> reread(const std::shared_ptr<const PictureSource>& source,
                                                       const QString& path, const QString& shownName = QString());

    bool isBlank() const { return blank_; }
    // An SVG: drawn at the size it is needed, and as shapes on vector output.
    bool isDrawing() const { return drawing_ != nullptr; }
    // The name it was read under (a path, or a sign file's picture name).
    const QString& name() const { return name_; }
    // The file's bytes as read; empty for the blank square.
    const QByteArray& bytes() const { return bytes_; }
    // A bitmap's pixels as decoded (Format_RGB32, opaque); null for a drawing or the blank square.
    const QImage& pixels() const { return pixels_; }
    // An SVG's drawing; null otherwise.
    const SvgDrawing* drawing() const { return drawing_.get(); }

    // The picture as loaded: a bitmap's own pixels; a drawing drawn onto white with its longer side
    // `vectorLongerSide` (0: at the size it states). Null for the blank square. Throws
    // PictureReadError when a drawing at that size is beyond the pixel cap.
    QImage loaded(int vectorLongerSide) const;
    // The size `loaded` gives, without drawing.
    QSize loadedSize(int vectorLongerSide) const;

    // How many pictures this process has decoded (pixels or a drawing checked): lets tests see
    // that a picture is decoded once per choice, opening or export.
    static long long decodeCount();

private:
    PictureSource() = default;
    static std::shared_ptr<const PictureSource> decoded(const QByteArray& bytes, const QString& name,
                                                        const QString& shownName);

    bool blank_ = false;
    QString name_;
    QByteArray bytes_;
    QImage pixels_;
    std::unique_ptr<SvgDrawing> drawing_;
};

// A sign's pictures, in the order its layout's picture boxes name them.
using PictureSources = std::vector<std::shared_ptr<const PictureSource>>;
