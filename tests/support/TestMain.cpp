// One main for every test program: the offscreen platform and a QApplication, so widgets,
// fonts and painting work without a display.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <gtest/gtest.h>
#if defined(_WIN32)
#include <windows.h>
#endif

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
#if defined(_WIN32)
    // The offscreen platform reads its fonts from one folder: Windows' own.
    if (qEnvironmentVariableIsEmpty("QT_QPA_FONTDIR"))
        qputenv(
            "QT_QPA_FONTDIR",
            (qEnvironmentVariable("SystemRoot", QStringLiteral("C:\\Windows")) + QStringLiteral("\\Fonts")).toUtf8());
#endif
    // The user's settings and picture folder are never touched: the program's files of the user
    // go to a folder of this run, and programs the tests start inherit it.
    QTemporaryDir home;
    if (!home.isValid())
        return 1;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(QStringLiteral("config"))));
    qputenv("XDG_DATA_HOME", QFile::encodeName(home.filePath(QStringLiteral("data"))));
    qputenv("XDG_STATE_HOME", QFile::encodeName(home.filePath(QStringLiteral("state"))));
#if defined(_WIN32)
    // Windows names the same folders in its own variables.
    qputenv("APPDATA", QDir::toNativeSeparators(home.filePath(QStringLiteral("config"))).toUtf8());
    qputenv("LOCALAPPDATA", QDir::toNativeSeparators(home.filePath(QStringLiteral("data"))).toUtf8());
#endif
    ::testing::InitGoogleTest(&argc, argv);
    int result = 0;
    {
        QApplication app(argc, argv);
        QApplication::setStyle(QStringLiteral("Fusion"));
        result = RUN_ALL_TESTS();
    }
#if defined(_WIN32)
    // Wine 8 at times leaves a program that has returned from main hanging in its own exit, for
    // good, once threads have come and gone: the run ends here, everything of it written.
    home.remove();
    std::fflush(nullptr);
    TerminateProcess(GetCurrentProcess(), static_cast<UINT>(result));
#endif
    return result;
}
