#pragma once
// Capital and small letters of the Czech alphabet. Only the letters of the Czech table change;
// every other character (Ä, ö, ß, digits, punctuation, line breaks) stays as it is.

#include <QChar>
#include <QString>

QChar CzechUpperCase(QChar c);
QChar CzechLowerCase(QChar c);

// Every character of the text converted; length and line breaks unchanged.
QString czechUpperText(const QString& text);
QString czechLowerText(const QString& text);
