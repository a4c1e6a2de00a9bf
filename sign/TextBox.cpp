#include "sign/TextBox.h"

#include <QStringList>

QFont windowFace(int pixelHeight)
{
    // Qt's table of substitutes is shared and unguarded, and a batch measures text on several
    // threads at once: it is filled once, before any caller reads it.
    static const QString face = [] {
        const QString name = QStringLiteral("MS Sans Serif");
        if (!QFont::substitutes(name).contains(QStringLiteral("Liberation Sans")))
            QFont::insertSubstitutions(name, {QStringLiteral("Liberation Sans"), QStringLiteral("Arimo")});
        return name;
    }();
    QFont f(face);
    f.setStyleHint(QFont::SansSerif);
    f.setPixelSize(pixelHeight);
    return f;
}

QFont textBoxFont() { return windowFace(13); }
