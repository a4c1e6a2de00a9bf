#pragma once
// A sign ready to be drawn: its settings with the text wrapped into lines, and a picture source for
// each of its pictures, in the order the layout's picture boxes name them. One function makes it
// for the window, the tool and its batch, the gallery and the sheet of ready-made signs, and every
// output draws from it without reading a file.

#include "document/SignDocument.h"
#include "pictures/PictureSource.h"
#include "sign/TextBox.h"

#include <memory>
#include <vector>

struct ResolvedSign {
    SignExportSettings settings; // `lines` as the sign's text box wraps them
    // At least one; the first without a picture file is the blank square.
    PictureSources pictures;

    // The source of the picture a picture box names; the first for an index the sign lacks.
    const PictureSource& picture(int index = 0) const;
    const std::shared_ptr<const PictureSource>& pictureShared(int index = 0) const;
};

// The document resolved: its text wrapped at `wrapWidth` (the window passes its text box's width;
// everything else the box's usual width) and its pictures taken from `document.pictureSources`,
// or made once from what the settings name where it has none (see below). Throws
// PictureReadError when a picture must be read and cannot be.
ResolvedSign resolveSign(const SignDocument& document, double wrapWidth = kTextBoxWrapWidth);

// The same for settings whose lines are already wrapped (the tool's job, a test's sign): the
// pictures are `sources` where given, else made from the settings: the blank square without a
// picture, the bytes a sign file carried when it holds them, else the picture file read.
ResolvedSign resolveSign(const SignExportSettings& settings, PictureSources sources = {});

// The picture the settings name, read once: the blank square, the carried bytes decoded, or the
// file read (messages naming its whole path). Throws PictureReadError.
std::shared_ptr<const PictureSource> pictureSourceOf(const SignExportSettings& settings);
