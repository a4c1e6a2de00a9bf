#pragma once
// The user guide's picture of the rules of safety signs: a ready-made sign of each family, drawn by
// the sign's renderer, with the length its size is measured by marked on it and, beneath it, its
// distance factor and the share of its safety colour as the check measures it.

#include <QString>

// Draws the picture from the signs of `folder` into a PNG at `path`. Throws std::runtime_error when
// a sign cannot be read or the picture cannot be written.
void writeRulesSheet(const QString& folder, const QString& path);
