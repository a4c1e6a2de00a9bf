#pragma once
// The command-line tool run in the test's process, with what it says gathered a line at a time.

#include "tools/export/CommandLine.h"

#include <QString>
#include <QStringList>

struct ToolOutcome {
    int code = -1;
    QString out; // standard output, each message ended by a new line
    QString err; // standard error, the same
};

inline ToolOutcome runTool(const QStringList& arguments)
{
    ToolOutcome r;
    r.code = runCommandLine(
        arguments, [&](const QString& t) { r.out += t + QLatin1Char('\n'); },
        [&](const QString& t) { r.err += t + QLatin1Char('\n'); });
    return r;
}
