#include "export/SignDocument.h"

bool samePictureBytes(const QByteArray& a, const QByteArray& b)
{
    return (a.constData() == b.constData() && a.size() == b.size()) || a == b;
}

void keepExportChoices(SignDocument& sign, const SignDocument& from)
{
    sign.settings.width = from.settings.width;
    sign.settings.height = from.settings.height;
    sign.format = from.format;
    sign.quality = from.quality;
    sign.page = from.page;
}

bool operator==(const SignDocument& a, const SignDocument& b)
{
    const SignExportSettings& x = a.settings;
    const SignExportSettings& y = b.settings;
    return x.width == y.width && x.height == y.height && x.frame == y.frame && x.background == y.background &&
           x.textColor == y.textColor && x.textSize == y.textSize && x.fitText == y.fitText &&
           x.pictureSizePercent == y.pictureSizePercent && x.picturePath == y.picturePath &&
           samePictureBytes(x.pictureData, y.pictureData) && x.record == y.record &&
           x.transparentColor == y.transparentColor && x.blankPictureKeyed == y.blankPictureKeyed &&
           x.standardLook == y.standardLook && a.text == b.text && a.capitals == b.capitals &&
           a.maskColor == b.maskColor && a.format == b.format && a.quality == b.quality && a.page == b.page &&
           a.print == b.print && a.pictureRebuiltWidth == b.pictureRebuiltWidth;
}
