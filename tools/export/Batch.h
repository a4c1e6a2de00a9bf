#pragma once
// A batch of signs from a CSV file: a header row naming columns after the options (without the
// dashes, "output" for the output file), one sign per row.

#include "tools/export/ExportJob.h"

#include <QString>
#include <functional>
#include <optional>
#include <vector>

struct BatchRow {
    int line = 0;  // the CSV line the row starts on
    ExportJob job; // output and picture resolved to paths
    QString error; // why the row cannot be made; empty when it can
};

struct Batch {
    QString csvPath;
    // Without an output folder, relative outputs are taken from the CSV's folder and may lead
    // anywhere. With one, every output must lie inside it: absolute paths and paths that climb
    // out of it with ".." are refused row by row.
    QString outputDir;
    std::vector<BatchRow> rows;
};

// Reads and checks the file; relative pictures are taken from the CSV's folder. A row that
// cannot be made keeps its error and the others are unaffected. Throws UsageError when the file
// cannot be read, is not UTF-8, or its header is wrong.
//
// For a sheet (`sheetFormat` PDF or SVG) the rows are signs of one file: they need no output,
// and each is made in that format.
Batch loadBatch(const QString& csvPath, const QString& outputDir,
                std::optional<ExportFormat> sheetFormat = std::nullopt);

struct BatchSettings {
    int progressMinRows = 10;      // batches longer than this report their progress
    int progressIntervalMs = 1000; // at most one progress line in this time
    int threads = 0;               // rows made at once; 0: one per core (at most 8)
};

using MessageSink = std::function<void(const QString&)>;

// Makes every sound row, several at once on a machine with several cores; the messages come in
// the rows' order all the same. Each failed row is reported as "řádek N: reason". Creates the output
// folder when it is missing. Returns ExitOk, ExitBatchRows when some rows failed, or ExitOutput
// when the output folder cannot be made.
ExitCode runBatch(const Batch& batch, const MessageSink& message, const BatchSettings& settings = {});

// Lays every sound row's sign out on sheets in one file, as `sheet` sets the page (its paper,
// the signs' size in millimetres, copies of each, crop marks) and names the file. A failed row
// is reported as "řádek N: reason" and left out. Returns ExitOk, or ExitBatchRows when some rows
// failed or none could be made. Throws ImageWriteError when the file cannot be written.
ExitCode runBatchSheet(const Batch& batch, const ExportJob& sheet, const MessageSink& message);
