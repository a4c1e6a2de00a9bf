#pragma once
// Outside programs the tests check files with (identify, djpeg, pdfinfo, …), run to their end.
//
// On Linux they are started by fork and exec from this code, not by QProcess: Qt starts a child
// that shares the parent's memory until it runs the program (vfork), and the child's calls into
// the race detector's interceptors then change the state it keeps for the parent's thread. From
// then on the detector no longer sees that thread's locks, and every lock-guarded hand-over to a
// helper thread (the export's bands, the writers' jobs) is reported as a race. A plain fork gives
// the child a copy, which the detector knows how to follow.

#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

struct ToolResult {
    int exitCode = -1; // -1 when it could not start or did not end by itself
    QByteArray out;
    QByteArray err;
};

// Runs `program` (a full path) with `args` in `environment` and waits for its end; what it wrote
// on standard output and standard error.
ToolResult runProgram(const QString& program, const QStringList& args,
                      const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment());
