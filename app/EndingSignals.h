#pragma once
// The program told to end from outside: SIGTERM (a logout, a shutdown, `kill`), SIGHUP (the
// terminal gone) and SIGINT (Ctrl+C), and the session's request to save before it ends. The
// signal only wakes the event loop; `onEnd` runs there, where the window can be used safely.

#include <functional>

class QObject;

// Calls `onEnd` on the event loop when one of the signals comes. Once per program.
void watchEndingSignals(QObject* owner, std::function<void()> onEnd);
