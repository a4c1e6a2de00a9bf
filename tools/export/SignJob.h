#pragma once
// Making a job's sign with the window's own code, and writing it.

#include "tools/export/ExportJob.h"

#include <exception>

// Writes the job's sign, or with --preview the window's preview of it, through the one export
// of a sign to a file; returns the path written. `writerThreads` is how many cores the writer of
// a format from pixels may use (0: pixelThreads()). Throws UsageError, PictureReadError,
// ImageWriteError.
QString runJob(const ExportJob& job, int writerThreads = 0);

// What the written sign lacks of what was asked (SignWarnings.h), in Czech; none when nothing.
QStringList jobWarnings(const ExportJob& job);

// The exit status an error of runJob stands for, and its message for the user.
ExitCode exitCodeOf(const std::exception& error);
QString messageOf(const std::exception& error);
