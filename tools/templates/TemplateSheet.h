#pragma once
// The user guide's contact sheet of the ready-made signs: each drawn by the sign's renderer in a
// row of its family, its title beneath.

#include <QString>

// Draws the signs of `folder` into a PNG at `path`. Throws std::runtime_error when a sign cannot
// be read or the sheet cannot be written: the sheet shows what is shipped.
void writeTemplateSheet(const QString& folder, const QString& path);
