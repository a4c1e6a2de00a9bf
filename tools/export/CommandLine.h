#pragma once
// The command line of tabelky-export:
//   tabelky-export [OPTIONS] OUTPUT
//   tabelky-export --batch FILE.csv [--output-dir DIR]
//   tabelky-export --batch FILE.csv --sheet N [PAGE OPTIONS] OUTPUT

#include "tools/export/Batch.h"
#include "tools/export/ExportJob.h"

#include <QString>
#include <QStringList>

struct Command {
    enum Kind { Help, Version, ListTemplates, ListPictures, Single, BatchRun, BatchSheet, Check, BatchCheck };
    Kind kind = Single;
    ExportJob job;     // Single; BatchSheet: the page and the file
    QString batchFile; // BatchRun, BatchSheet
    QString outputDir; // BatchRun, BatchCheck
};

// Options take their value as the next argument or after "=" (--frame=zakaz); "--" ends the
// options. A value option given twice keeps the later value; the picture operations repeat.
// Throws UsageError naming the option.
Command parseCommandLine(const QStringList& arguments);

QString helpText();
QString versionText();

// Runs the whole program on the arguments (without the program name). The help and the
// version go to `out`, every other message to `err`. Returns the exit status.
int runCommandLine(const QStringList& arguments, const MessageSink& out, const MessageSink& err,
                   const BatchSettings& batchSettings = {});
