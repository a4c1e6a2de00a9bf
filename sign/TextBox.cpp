#include "sign/TextBox.h"

#include <QStringList>

QFont windowFace(int pixelHeight)
{
    const QString face = QStringLiteral("MS Sans Serif");
    if (!QFont::substitutes(face).contains(QStringLiteral("Liberation Sans")))
        QFont::insertSubstitutions(face, {QStringLiteral("Liberation Sans"), QStringLiteral("Arimo")});
    QFont f(face);
    f.setStyleHint(QFont::SansSerif);
    f.setPixelSize(pixelHeight);
    return f;
}

QFont textBoxFont() { return windowFace(13); }
