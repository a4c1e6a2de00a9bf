#pragma once
// The styles a sign's text may take, each off until the user chooses it, so a sign without them
// is drawn as it always was: its first line as a heading, larger, as signal words ("POZOR",
// "NEBEZPEČÍ") are set; and the lines after a separator line, a line holding only "/", as a
// second language, smaller and lighter. The layout (sign/SignLayout.h) gives each line its size
// and colour.

#include <QString>

struct TextStyles {
    bool heading = false;
    bool secondLanguage = false;
    friend bool operator==(const TextStyles&, const TextStyles&) = default;
};

// The separator line of the second language as the user types it; it is not drawn.
inline constexpr char kSecondLanguageSeparator[] = "/";

// Whether the line is a separator: "/" alone, with spaces around it or not.
inline bool isSecondLanguageSeparator(const QString& line)
{
    return line.trimmed() == QLatin1String(kSecondLanguageSeparator);
}
