#pragma once
// Making a job's sign with the window's own code, and writing it.

#include "tools/export/ExportJob.h"

#include "pixels/Bitmap.h"

#include <exception>
#include <memory>

// The window's working picture for the preview: the file fitted with its longer side 246, as
// choosing it in the list does, the recorded operations repeated on it in the export's fixed
// order, its transparent colour set. Without a file, the white square the window starts with.
// Throws PictureReadError.
std::unique_ptr<Bitmap> previewPicture(const ExportJob& job);

// The finished image: the window's 246 x 347 preview with its outlines, or the exported sign.
// Throws PictureReadError, UsageError.
std::unique_ptr<Bitmap> renderJob(const ExportJob& job);

// Renders and writes the job; returns the path written. Throws UsageError, PictureReadError,
// ImageWriteError.
QString runJob(const ExportJob& job);

// What the written sign lacks of what was asked (SignWarnings.h), in Czech; none when nothing.
QStringList jobWarnings(const ExportJob& job);

// The exit status an error of runJob stands for, and its message for the user.
ExitCode exitCodeOf(const std::exception& error);
QString messageOf(const std::exception& error);
