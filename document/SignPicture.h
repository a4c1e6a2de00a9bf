#pragma once
// One of a sign's pictures: its file, the file's bytes and the record of what was done to it.
// A sign has one or more (SignDocument.h: signPictures); a layout of several symbols shows one in
// each, every other layout the first.

#include "document/PictureRecord.h"
#include "document/SignRanges.h"
#include "pictures/PictureSource.h"
#include "pixels/Color.h"

#include <QByteArray>
#include <QString>
#include <memory>

// The most pictures a sign holds: the symbols of a sign of several.
constexpr int kMaxSignPictures = 4;

struct SignPicture {
    QString path;    // empty: no picture chosen, the blank square
    QByteArray data; // the file's bytes when the sign carries them (from a sign file)
    PictureRecord record;
    Color transparentColor = kWhite;
    bool blankKeyed = false; // without a file: the blank square keyed with the transparent colour
    int sizePercent = kPictureSizeStart;
    // Follows from the above, so not compared: the picture as read and decoded, with the bytes of
    // the file as read when it was chosen (while `data` is empty); null where nothing has read it.
    std::shared_ptr<const PictureSource> source;

    // Equal in everything a sign file keeps of it.
    friend bool operator==(const SignPicture& a, const SignPicture& b);
};
