#include "app/EndingSignals.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QObject>
#include <QPointer>

#include <windows.h>

// Windows tells a program with a window that the session ends through WM_QUERYENDSESSION, which
// Qt hands on as QGuiApplication::commitDataRequest (main.cpp keeps the sign there). A program
// started from a console is also told of Ctrl+C, Ctrl+Break and the console closing: that news
// comes on a thread of its own and is passed to the event loop.
namespace {

QPointer<QObject> endOwner;
std::function<void()>* endCall = nullptr;

BOOL WINAPI onConsoleEvent(DWORD event)
{
    switch (event) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT:
    case CTRL_CLOSE_EVENT:
    case CTRL_LOGOFF_EVENT:
    case CTRL_SHUTDOWN_EVENT:
        break;
    default:
        return FALSE;
    }
    QObject* owner = endOwner.data();
    if (!owner || !endCall)
        return FALSE;
    // Waits for the recovery copy: once the handler returns from a console closing, Windows ends
    // the program.
    QMetaObject::invokeMethod(
        owner,
        [] {
            if (std::function<void()>* call = endCall) {
                endCall = nullptr;
                (*call)();
                delete call;
            }
        },
        Qt::BlockingQueuedConnection);
    return TRUE;
}

} // namespace

void watchEndingSignals(QObject* owner, std::function<void()> onEnd)
{
    if (endCall)
        return;
    endOwner = owner;
    endCall = new std::function<void()>(std::move(onEnd));
    SetConsoleCtrlHandler(onConsoleEvent, TRUE);
}
