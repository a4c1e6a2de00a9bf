#pragma once
// --list-pictures: the pictures of the picture folder the window shows (beside the program, else
// the user's own folder, else the installed pictograms), as the picture list shows them: every
// file the program can load, sorted by name, each with its family and Czech title from the
// folder's catalogue (empty where the catalogue has no line for it).

#include "tools/export/Batch.h"

#include <QString>

// One line per picture, "file<tab>family<tab>title", from the pictures of `folder`.
QString pictureListText(const QString& folder);

// The same for the picture folder the program finds. Throws PictureReadError when there is none.
QString installedPictureListText();

// The picture a --picture (or a batch's picture column) names: `resolved`, the file as given; but a
// bare name `given` of no file there is the picture of that name in the picture folder
// --list-pictures lists, else in the other places a picture folder may be.
QString pictureNamed(const QString& resolved, const QString& given);
