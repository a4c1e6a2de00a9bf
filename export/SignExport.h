#pragma once
// The sign at export size: the pictogram made at that scale from its picture source, then the
// whole sign drawn on a new bitmap.

#include "document/SignDocument.h"
#include "document/SignRanges.h"
#include "edit/PictureRecord.h"
#include "edit/PixelProgress.h"
#include "export/ExportSize.h"
#include "export/PictureRaster.h"
#include "pixels/Bitmap.h"
#include "sign/ResolvedSign.h"
#include "sign/SignLayout.h"
#include "sign/SignRenderer.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>

// How the settings show their picture: its operations, transparent colour and the blank square's
// keying.
PictureLook pictureLookOf(const SignExportSettings& settings);

// The sign's pictogram at export scale: its longer side E, the recorded operations repeated, the
// transparent colour set; the blank square E x E.
std::unique_ptr<Bitmap> exportPicture(const ResolvedSign& sign, PixelProgress* progress = nullptr);

// What the layout and the renderer draw of the settings.
SignContent signContentOf(const SignExportSettings& settings);

// Draws the sign on a new white E x H bitmap with `picture` as the pictogram.
std::unique_ptr<Bitmap> drawExportSign(const SignExportSettings& settings, Bitmap& picture);

// Both steps; `picture` receives the pictogram at export scale.
std::unique_ptr<Bitmap> exportSign(const ResolvedSign& sign, std::unique_ptr<Bitmap>& picture,
                                   PixelProgress* progress = nullptr);
