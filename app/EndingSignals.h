#pragma once
// The program told to end from outside: on Linux SIGTERM (a logout, a shutdown, `kill`), SIGHUP
// (the terminal gone) and SIGINT (Ctrl+C); on Windows the console's Ctrl+C, Ctrl+Break and its
// closing (EndingSignals_posix.cpp, EndingSignals_win.cpp). The news only wakes the event loop;
// `onEnd` runs there, where the window can be used safely. The session's own end comes as
// QGuiApplication::commitDataRequest on both systems.

#include <functional>

class QObject;

// Calls `onEnd` on the event loop when one of the signals comes. Once per program.
void watchEndingSignals(QObject* owner, std::function<void()> onEnd);
