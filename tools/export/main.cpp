// tabelky-export: the window's exported sign from the command line or a CSV batch.
#include "tools/export/CommandLine.h"

#include <QGuiApplication>
#include <cstdio>

namespace {

void print(std::FILE* stream, const QString& text)
{
    QByteArray bytes = text.toUtf8();
    if (!bytes.endsWith('\n'))
        bytes += '\n';
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stream);
    std::fflush(stream);
}

// Qt's own notes (a missing runtime folder on a server and the like) are English and mean
// nothing to the user; they are shown only when TABELKY_QT_MESSAGES is set.
void quietQtMessages(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtCriticalMsg || type == QtFatalMsg || !qEnvironmentVariableIsEmpty("TABELKY_QT_MESSAGES"))
        print(stderr, qFormatLogMessage(type, context, message));
}

#if defined(_WIN32)
// The offscreen platform reads its fonts from one folder: Windows' own.
void useWindowsFontsOffscreen()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_FONTDIR"))
        qputenv(
            "QT_QPA_FONTDIR",
            (qEnvironmentVariable("SystemRoot", QStringLiteral("C:\\Windows")) + QStringLiteral("\\Fonts")).toUtf8());
}
#endif

} // namespace

int main(int argc, char** argv)
{
    // Nothing is shown: without a display (a server, a build machine) the drawing runs offscreen.
    // Windows always has a display; the drawing runs offscreen there too, with the system's fonts
    // drawn by the same rasteriser as on Linux, so a sign comes out as the Linux tool draws it.
#if defined(_WIN32)
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        useWindowsFontsOffscreen();
    }
#else
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
#endif
    qInstallMessageHandler(quietQtMessages);
    QGuiApplication app(argc, argv);
    QStringList arguments = QGuiApplication::arguments();
    arguments.removeFirst();
    return runCommandLine(
        arguments, [](const QString& text) { print(stdout, text); }, [](const QString& text) { print(stderr, text); });
}
