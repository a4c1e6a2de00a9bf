#pragma once
// What a long pixel loop tells the window: its caption and size, each finished line, and
// regular chances to keep the window alive. The window shows a progress bar; tools ignore it.

#include <QString>

class PixelProgress {
public:
    virtual ~PixelProgress() = default;
    // The loop starts; it walks `lines` rows or columns. `caption` may be empty (the mask).
    virtual void begin(const QString& caption, int lines) = 0;
    // Line `index` (0 for the first) is done.
    virtual void line(int index) = 0;
    // Loops that let the window answer call this often (at least once per line); the window
    // processes its events when about 16 ms have passed since it last did.
    virtual void keepAlive() = 0;
    // The loop has ended.
    virtual void end() = 0;
};
