#pragma once
// An SVG pictogram checked once and then drawn as often as needed, at any size and in pieces:
// the export draws it straight into the pictogram's place on the sign, a slab of rows at a time.

#include <QByteArray>
#include <QSize>
#include <QSizeF>
#include <QString>
#include <memory>
#include <mutex>

class QPainter;
class QSvgRenderer;

class SvgDrawing {
public:
    // Checks the file's bytes as LoadPicture does before drawing (SvgContentCheck.h, the drawing
    // cost). Throws PictureReadError with the reader's message.
    SvgDrawing(const QByteArray& data, const QString& displayName);
    ~SvgDrawing();
    SvgDrawing(SvgDrawing&&) noexcept;
    SvgDrawing& operator=(SvgDrawing&&) noexcept;

    // The pixel size LoadPicture draws it at with this longer side (0: its stated size). Throws
    // PictureReadError when that is beyond the pixel cap.
    QSize drawnSize(int longerSide) const;

    // Draws it filling (0, 0)-(size) in the painter's coordinates, as LoadPicture draws it into
    // a picture of that size, onto what the painter's target already holds (LoadPicture's white).
    // One drawing is shared by every output of a sign, so draws from several threads take turns.
    void draw(QPainter& painter, QSizeF size) const;

private:
    std::unique_ptr<QSvgRenderer> renderer_;
    std::unique_ptr<std::mutex> drawing_ = std::make_unique<std::mutex>();
    double width_ = 0; // the proportions
    double height_ = 0;
    QString name_;
};
