#pragma once
// The user guide's picture of the layouts: a ready-made sign of each layout, in its own proportion,
// with the layout's name under it, and the combination sign once more with its text panel white.

#include <QString>

// Reads the ready-made signs of FOLDER and writes the picture to PATH (PNG): for each layout the
// first of its signs as the gallery lists them, or, while none is of that layout, the first sign
// laid out in it. Throws std::runtime_error when the folder has no signs or the file cannot be
// written.
void writeLayoutSheet(const QString& folder, const QString& path);

// The guide's picture of the text's styles: "POZOR / Zákaz kouření / No smoking" on the ready-made
// no-smoking signs, without the styles, with them, and in the combination sign; throws as above.
void writeTextStyleSheet(const QString& folder, const QString& path);
