// The resolved sign: its lines wrapped at the width asked for, and each picture's source taken
// from the document, or read once when it holds none or one that is not that picture.
#include "pictures/PictureLoader.h"
#include "pixels/Errors.h"
#include "sign/ResolvedSign.h"
#include "sign/TextLines.h"

#include <QBuffer>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Encodes a 30 x 20 picture of one colour in memory. PNG is lossless, so a test can compare a
// decoded pixel with the exact colour.
QByteArray pngOf(QColor colour)
{
    QImage img(30, 20, QImage::Format_RGB32);
    img.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    img.save(&buffer, "PNG");
    return bytes;
}

TEST(ResolvedSign, TheTextIsWrappedAtTheWidthAskedFor)
{
    SignDocument d;
    d.text = QStringLiteral("Vstup jen v ochranné přilbě a obuvi\nPozor");
    const ResolvedSign usual = resolveSign(d);
    EXPECT_EQ(usual.settings.lines, wrapTextLines(d.text, textBoxFont(), kTextBoxWrapWidth));
    // At 80 the first paragraph must break into more lines than at the default width, while
    // "Pozor", after its own line break, stays a line by itself.
    const ResolvedSign narrow = resolveSign(d, 80);
    EXPECT_GT(narrow.settings.lines.size(), usual.settings.lines.size());
    EXPECT_EQ(narrow.settings.lines.last(), QStringLiteral("Pozor"));
}

TEST(ResolvedSign, EachPictureIsTheDocumentsSourceOrReadOnce)
{
    // Must outlive the loop below: the directory and the blue file in it are deleted when this
    // goes out of scope.
    QTemporaryDir dir;
    const QByteArray red = pngOf(QColor(200, 0, 0));
    const QString file = dir.filePath(QStringLiteral("modra.png"));
    QImage blue(30, 20, QImage::Format_RGB32);
    blue.fill(QColor(0, 0, 200));
    ASSERT_TRUE(blue.save(file, "PNG"));

    struct Case {
        const char* what;
        QString path;
        QByteArray data;
        std::shared_ptr<const PictureSource> held;
        long long decodes;
        // A real pixel can't be mistaken for this 0, since qRgb sets alpha to 255: qRgb(200, 0, 0)
        // is 0xffc80000.
        QRgb pixel; // 0: the blank square
    };
    // Made before the loop, so a decode it may cost falls outside every case's count.
    const std::shared_ptr<const PictureSource> heldRed = PictureSource::fromBytes(red, QStringLiteral("c.png"));
    const Case cases[] = {
        {"no picture", QString(), {}, nullptr, 0, 0},
        {"carried bytes", QStringLiteral("c.png"), red, nullptr, 1, qRgb(200, 0, 0)},
        {"a file", file, {}, nullptr, 1, qRgb(0, 0, 200)},
        {"the source the document holds", QStringLiteral("c.png"), red, heldRed, 0, qRgb(200, 0, 0)},
        {"a blank square held for a named file", file, {}, PictureSource::blank(), 1, qRgb(0, 0, 200)},
        {"a picture held for no picture", QString(), {}, heldRed, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SignDocument d;
        d.settings.picturePath = c.path;
        d.settings.pictureData = c.data;
        d.pictureSource = c.held;
        // The counter is shared by all sources and keeps earlier cases' decodes, so only the
        // difference across resolveSign counts.
        const long long before = PictureSource::decodeCount();
        const ResolvedSign sign = resolveSign(d);
        EXPECT_EQ(PictureSource::decodeCount() - before, c.decodes);
        ASSERT_EQ(sign.pictures.size(), 1u);
        if (c.pixel == 0) {
            EXPECT_TRUE(sign.picture().isBlank());
        } else {
            ASSERT_FALSE(sign.picture().isBlank());
            EXPECT_EQ(sign.picture().pixels().pixel(15, 10), c.pixel);
        }
        // Only the row whose held source matches its path passes this. The last row also holds red
        // and decodes nothing, but its pixel is 0: it must give the blank square, not the held
        // picture.
        if (c.held && c.decodes == 0 && c.pixel != 0) {
            EXPECT_EQ(sign.pictureShared().get(), c.held.get()) << "shared, not copied";
        }
    }
}

TEST(ResolvedSign, APictureThatCannotBeReadIsSaidOnce)
{
    SignDocument d;
    d.settings.picturePath = QStringLiteral("/nikde/neni.png");
    try {
        resolveSign(d);
        FAIL() << "resolved a picture that is not there";
    } catch (const PictureReadError& e) {
        // Compares the whole message, so a path or sentence repeated by an outer layer would fail
        // here.
        EXPECT_EQ(QString::fromUtf8(e.what()), missingPictureMessage(QStringLiteral("/nikde/neni.png")));
    }
}

} // namespace
