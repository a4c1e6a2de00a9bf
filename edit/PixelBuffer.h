#pragma once
// Fresh RGB32 images for loops that overwrite every pixel (the quarter turns).

#include <QImage>

// An RGB32 image whose pixels are not initialised. Large ones live in memory that the system
// may back with huge pages: faulting in a new 100 MB picture page by 4 KB costs several times
// what filling it does. Throws std::bad_alloc when the memory is not there.
QImage newUninitialisedRgb32(int width, int height);
