#include "app/PlainText.h"

#include <QLabel>
#include <QTextDocument>

QString plainToolTip(const QString& text)
{
    // A tooltip has no plain-text mode of its own: the text goes as HTML with every character
    // escaped, which Qt always takes for rich text and shows as written.
    if (text.isEmpty())
        return text;
    return Qt::convertFromPlainText(text, Qt::WhiteSpaceNormal);
}

void showLabelsAsPlainText(QWidget* widget)
{
    if (auto* label = qobject_cast<QLabel*>(widget))
        label->setTextFormat(Qt::PlainText);
    for (QLabel* label : widget->findChildren<QLabel*>())
        label->setTextFormat(Qt::PlainText);
}
