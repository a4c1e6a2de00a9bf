#include "document/SignDocument.h"

#include "document/SignFields.h"

#include <algorithm>

bool samePictureBytes(const QByteArray& a, const QByteArray& b)
{
    return (a.constData() == b.constData() && a.size() == b.size()) || a == b;
}

bool operator==(const SignPicture& a, const SignPicture& b)
{
    return a.path == b.path && samePictureBytes(a.data, b.data) && a.record == b.record &&
           a.transparentColor == b.transparentColor && a.blankKeyed == b.blankKeyed && a.sizePercent == b.sizePercent;
}

void keepExportChoices(SignDocument& sign, const SignDocument& from) { copyFields(sign, from, ExportChoice); }

namespace {

SignPicture activePictureOf(const SignExportSettings& s)
{
    SignPicture p;
    p.path = s.picturePath;
    p.data = s.pictureData;
    p.record = s.record;
    p.transparentColor = s.transparentColor;
    p.blankKeyed = s.blankPictureKeyed;
    p.sizePercent = s.pictureSizePercent;
    return p;
}

void setActivePicture(SignExportSettings& s, const SignPicture& p)
{
    s.picturePath = p.path;
    s.pictureData = p.data;
    s.record = p.record;
    s.transparentColor = p.transparentColor;
    s.blankPictureKeyed = p.blankKeyed;
    s.pictureSizePercent = p.sizePercent;
}

int activeIndex(const SignExportSettings& s)
{
    return std::clamp(s.activePicture, 0, static_cast<int>(s.otherPictures.size()));
}

} // namespace

std::vector<SignPicture> signPictures(const SignExportSettings& settings)
{
    std::vector<SignPicture> pictures = settings.otherPictures;
    pictures.insert(pictures.begin() + activeIndex(settings), activePictureOf(settings));
    return pictures;
}

std::vector<SignPicture> signPictures(const SignDocument& document)
{
    std::vector<SignPicture> pictures = signPictures(document.settings);
    SignPicture& active = pictures[static_cast<size_t>(activeIndex(document.settings))];
    active.source = document.pictureSource;
    return pictures;
}

int signPictureCount(const SignExportSettings& settings) { return 1 + static_cast<int>(settings.otherPictures.size()); }

void setSignPictures(SignDocument& document, std::vector<SignPicture> pictures, int active)
{
    if (pictures.empty())
        pictures = {signPictures(document)[0]};
    active = std::clamp(active, 0, static_cast<int>(pictures.size()) - 1);
    SignExportSettings& s = document.settings;
    SignPicture& chosen = pictures[static_cast<size_t>(active)];
    setActivePicture(s, chosen);
    document.pictureSource = std::move(chosen.source);
    pictures.erase(pictures.begin() + active);
    s.otherPictures = std::move(pictures);
    s.activePicture = active;
}

SignDocument withFirstPictureActive(const SignDocument& document)
{
    if (document.settings.activePicture == 0)
        return document;
    SignDocument first = document;
    setSignPictures(first, signPictures(document), 0);
    return first;
}

SignExportSettings withFirstPictureActive(const SignExportSettings& settings)
{
    if (settings.activePicture == 0)
        return settings;
    SignExportSettings first = settings;
    std::vector<SignPicture> pictures = signPictures(settings);
    setActivePicture(first, pictures.front());
    pictures.erase(pictures.begin());
    first.otherPictures = std::move(pictures);
    first.activePicture = 0;
    return first;
}

SignExportSettings settingsOfPicture(const SignExportSettings& settings, int index)
{
    SignExportSettings one = settings;
    const std::vector<SignPicture> pictures = signPictures(settings);
    setActivePicture(one, pictures[static_cast<size_t>(std::clamp(index, 0, static_cast<int>(pictures.size()) - 1))]);
    one.otherPictures.clear();
    one.activePicture = 0;
    return one;
}

bool operator==(const SignDocument& a, const SignDocument& b)
{
    // Which picture the window acts on is not the sign's: compared in the order of the list.
    if (a.settings.activePicture != b.settings.activePicture)
        return withFirstPictureActive(a) == withFirstPictureActive(b);
    // The fields of the table, and the pictures, which have a shape of their own.
    const SignExportSettings& x = a.settings;
    const SignExportSettings& y = b.settings;
    return x.picturePath == y.picturePath && samePictureBytes(x.pictureData, y.pictureData) && x.record == y.record &&
           x.otherPictures == y.otherPictures && sameFields(a, b);
}
