#pragma once
// The program's messages are Czech through and through: the readers' libraries (libjpeg,
// libpng, giflib, Qt's XML, JSON and image readers) give English reasons, and none may show.

#include <QString>
#include <QStringList>

// The first word of the libraries' English found in `message` once `name` (a file's name, which
// may be anything) is taken out; empty when there is none.
inline QString libraryEnglishIn(QString message, const QString& name = QString())
{
    if (!name.isEmpty())
        message.remove(name);
    static const QStringList kWords{
        QStringLiteral("Corrupt"),  QStringLiteral("Bogus"),   QStringLiteral("nvalid"), QStringLiteral("Premature"),
        QStringLiteral("upported"), QStringLiteral("xpected"), QStringLiteral("llegal"), QStringLiteral("rror"),
        QStringLiteral("ncorrect"), QStringLiteral("Not a"),   QStringLiteral("bad "),   QStringLiteral("nknown"),
        QStringLiteral(" file"),    QStringLiteral("marker"),  QStringLiteral("CRC"),    QStringLiteral("tag"),
        QStringLiteral("too "),     QStringLiteral(" the "),   QStringLiteral("failed"), QStringLiteral("garbage"),
        QStringLiteral("value"),
    };
    for (const QString& word : kWords)
        if (message.contains(word))
            return word;
    return QString();
}
