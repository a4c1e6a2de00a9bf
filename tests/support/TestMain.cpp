// One main for every test program: the offscreen platform and a QApplication, so widgets,
// fonts and painting work without a display.
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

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
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    QApplication::setStyle(QStringLiteral("Fusion"));
    return RUN_ALL_TESTS();
}
