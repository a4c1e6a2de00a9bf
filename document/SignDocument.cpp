#include "document/SignDocument.h"

#include "document/SignFields.h"

bool samePictureBytes(const QByteArray& a, const QByteArray& b)
{
    return (a.constData() == b.constData() && a.size() == b.size()) || a == b;
}

void keepExportChoices(SignDocument& sign, const SignDocument& from) { copyFields(sign, from, ExportChoice); }

bool operator==(const SignDocument& a, const SignDocument& b)
{
    // The fields of the table, and the picture, which has a shape of its own.
    const SignExportSettings& x = a.settings;
    const SignExportSettings& y = b.settings;
    return x.picturePath == y.picturePath && samePictureBytes(x.pictureData, y.pictureData) && x.record == y.record &&
           sameFields(a, b);
}
