#pragma once
// The user guide's picture of the layouts: a ready-made sign of each layout, in its own proportion,
// with the layout's name under it, and the combination sign once more with its text panel white.

#include <QString>

// Reads the ready-made signs of FOLDER and writes the picture to PATH (PNG); throws
// std::runtime_error when the folder has no sign of a layout or the file cannot be written.
void writeLayoutSheet(const QString& folder, const QString& path);
