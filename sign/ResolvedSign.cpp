#include "sign/ResolvedSign.h"

#include "sign/TextLines.h"

#include <QDir>

const std::shared_ptr<const PictureSource>& ResolvedSign::pictureShared(int index) const
{
    const size_t i = index >= 0 && static_cast<size_t>(index) < pictures.size() ? static_cast<size_t>(index) : 0;
    return pictures[i];
}

const PictureSource& ResolvedSign::picture(int index) const { return *pictureShared(index); }

std::shared_ptr<const PictureSource> pictureSourceOf(const SignExportSettings& settings)
{
    if (settings.picturePath.isEmpty())
        return PictureSource::blank();
    if (!settings.pictureData.isEmpty())
        return PictureSource::fromBytes(settings.pictureData, settings.picturePath, settings.picturePath);
    return PictureSource::fromFile(settings.picturePath, QDir::toNativeSeparators(settings.picturePath));
}

ResolvedSign resolveSign(const SignExportSettings& settings, PictureSources sources)
{
    ResolvedSign sign;
    sign.settings = settings;
    sign.pictures = std::move(sources);
    // A source that is not the settings' picture (the blank square for a named file, or the
    // other way round) is made again from the settings.
    if (sign.pictures.empty() || !sign.pictures.front() ||
        sign.pictures.front()->isBlank() != settings.picturePath.isEmpty())
        sign.pictures.assign(1, pictureSourceOf(settings));
    return sign;
}

ResolvedSign resolveSign(const SignDocument& document, double wrapWidth)
{
    SignExportSettings settings = document.settings;
    settings.lines = wrapTextLines(document.text, textBoxFont(), wrapWidth);
    return resolveSign(settings, document.pictureSources);
}
