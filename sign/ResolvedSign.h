#pragma once
// A sign ready to be drawn: its settings with the text wrapped into lines, and a picture source for
// each of its pictures, in the order of its list of pictures, which is the order the layout's
// picture boxes name them. One function makes it for the window, the tool and its batch, the
// gallery and the sheets of ready-made signs, and every output draws from it without reading a
// file.

#include "document/SignDocument.h"
#include "pictures/PictureSource.h"
#include "sign/TextBox.h"

#include <memory>
#include <vector>

struct ResolvedSign {
    // With the first picture active (`lines` as the sign's text box wraps them): its picture
    // fields are the first picture's, as every output takes them.
    SignExportSettings settings;
    // One per picture of the sign, at least one; a picture without a file is the blank square.
    PictureSources pictures;

    // The source of the picture a picture box names; the first for an index the sign lacks.
    const PictureSource& picture(int index = 0) const;
    const std::shared_ptr<const PictureSource>& pictureShared(int index = 0) const;
};

// The document resolved: its text wrapped at `wrapWidth` (the window passes its text box's width;
// everything else the box's usual width), each picture's source as the document holds it, or made
// once from the picture where it holds none (pictureSourceOf). Throws PictureReadError when a
// picture must be read and cannot be.
ResolvedSign resolveSign(const SignDocument& document, double wrapWidth = kTextBoxWrapWidth);

// The same for settings whose lines are already wrapped (the tool's job, a test's sign): the
// pictures are `sources` (in the order of the list of pictures) where given, else made.
ResolvedSign resolveSign(const SignExportSettings& settings, PictureSources sources = {});

// The source of one picture as it is given: the blank square without a file, the bytes a sign
// file carried decoded when it holds them, else the picture file read (messages naming its whole
// path). Throws PictureReadError.
std::shared_ptr<const PictureSource> pictureSourceOf(const SignPicture& picture);
// The same of the settings' active picture.
std::shared_ptr<const PictureSource> pictureSourceOf(const SignExportSettings& settings);

// The source of the document's active picture: the one it holds, else made (pictureSourceOf).
std::shared_ptr<const PictureSource> activePictureSource(const SignDocument& document);

// The sources of the sign's pictures in the order of its list, as the document holds them (null
// where it holds none).
PictureSources heldPictureSources(const SignDocument& document);
