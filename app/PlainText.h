#pragma once
// Text from outside (a file's name, a title or a text read from a file, what the user typed) is
// shown as it is written. Qt takes a label's, a tooltip's or a message box's text for rich text
// when it looks like HTML, and rich text loads the pictures it names from the disk: a name such
// as "<img src=…>" would make the window read any file it points to, a pipe or a device among
// them. The program's own guide is the one HTML it renders.

#include <QString>

class QWidget;

// `text` as a tooltip shows it literally, line breaks kept; empty stays empty (no tooltip).
QString plainToolTip(const QString& text);

// Every label within `widget` (itself included) shows its text as plain text.
void showLabelsAsPlainText(QWidget* widget);
