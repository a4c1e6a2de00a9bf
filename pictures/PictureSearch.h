#pragma once
// The one search of the program: the picture list and the gallery of ready-made signs both find
// by these rules, a pictogram by its file name and the catalogue's title and search words.

#include "pictures/PictogramCatalogue.h"

#include <QString>

// Text as the search compares it: small letters without diacritics, with dashes, underscores and
// dots parting words ("Hlavní UZÁVĚR-plynu.svg" -> "hlavni uzaver plynu svg").
QString searchFolded(const QString& text);

// True when every word of `typed` is found in `haystack`, both folded as above; nothing typed
// matches everything.
bool searchMatches(const QString& typed, const QString& haystack);

// What the pictogram of `fileName` is found by: the name, and its title and search words where
// the catalogue has it.
QString pictogramSearchText(const QString& fileName, const PictogramCatalogue& catalogue);
