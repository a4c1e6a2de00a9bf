/*
 * Turns a sign's settings or a document into a ResolvedSign. The document form wraps the text and
 * gathers the sources the document holds, then hands both to the settings form, which makes the
 * first picture active and fills each gap through pictureSourceOf. A held source is reused only
 * while its blankness agrees with the picture's path.
 */
#include "sign/ResolvedSign.h"

#include "sign/TextLines.h"

#include <QDir>

const std::shared_ptr<const PictureSource>& ResolvedSign::pictureShared(int index) const
{
    // A negative or too large index falls back to 0, so `pictures` must hold at least one entry.
    const size_t i = index >= 0 && static_cast<size_t>(index) < pictures.size() ? static_cast<size_t>(index) : 0;
    return pictures[i];
}

const PictureSource& ResolvedSign::picture(int index) const { return *pictureShared(index); }

std::shared_ptr<const PictureSource> pictureSourceOf(const SignPicture& picture)
{
    if (picture.path.isEmpty())
        return PictureSource::blank();
    // Carried bytes win over the file on disk; the path then only names them.
    if (!picture.data.isEmpty())
        return PictureSource::fromBytes(picture.data, picture.path, picture.path);
    return PictureSource::fromFile(picture.path, QDir::toNativeSeparators(picture.path));
}

std::shared_ptr<const PictureSource> pictureSourceOf(const SignExportSettings& settings)
{
    SignPicture active;
    active.path = settings.picturePath;
    active.data = settings.pictureData;
    return pictureSourceOf(active);
}

std::shared_ptr<const PictureSource> activePictureSource(const SignDocument& document)
{
    const std::shared_ptr<const PictureSource>& held = document.pictureSource;
    // A held source can lag behind the settings: a blank one is not reused once a path is set, nor
    // a real one once the path is cleared.
    if (held && held->isBlank() == document.settings.picturePath.isEmpty())
        return held;
    return pictureSourceOf(document.settings);
}

PictureSources heldPictureSources(const SignDocument& document)
{
    PictureSources sources;
    for (const SignPicture& p : signPictures(document))
        sources.push_back(p.source);
    return sources;
}

ResolvedSign resolveSign(const SignExportSettings& settings, PictureSources sources)
{
    ResolvedSign sign;
    sign.settings = settings;
    if (settings.activePicture != 0) {
        SignDocument first;
        first.settings = settings;
        sign.settings = withFirstPictureActive(first).settings;
    }
    const std::vector<SignPicture> pictures = signPictures(sign.settings);
    // Missing entries become null and are made below; surplus ones are dropped.
    sources.resize(pictures.size());
    for (size_t i = 0; i < pictures.size(); ++i) {
        // A source that is not this picture (the blank square for a named file, or the other way
        // round) is made again from the picture.
        if (!sources[i] || sources[i]->isBlank() != pictures[i].path.isEmpty())
            sources[i] = pictureSourceOf(pictures[i]);
    }
    sign.pictures = std::move(sources);
    return sign;
}

ResolvedSign resolveSign(const SignDocument& document, double wrapWidth)
{
    SignExportSettings settings = document.settings;
    settings.lines = wrapTextLines(document.text, textBoxFont(), wrapWidth);
    return resolveSign(settings, heldPictureSources(document));
}
