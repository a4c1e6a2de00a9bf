/*
 * Has QTextLayout break each paragraph at the given width and cuts each laid-out line's characters
 * back out of the paragraph.
 */
#include "sign/TextLines.h"

#include <QTextLayout>
#include <QTextOption>

QStringList wrapTextLines(const QString& text, const QFont& font, double width)
{
    QStringList lines;
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    const QStringList paragraphs = text.split(QLatin1Char('\n'));
    for (const QString& paragraph : paragraphs) {
        if (paragraph.isEmpty()) {
            lines.append(QString());
            continue;
        }
        QTextLayout layout(paragraph, font);
        layout.setTextOption(option);
        layout.setCacheEnabled(false);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            QString part = paragraph.mid(line.textStart(), line.textLength());
            // Only a line with more of its paragraph to come was wrapped; the last one keeps its
            // trailing spaces.
            if (line.textStart() + line.textLength() < paragraph.size()) {
                while (part.endsWith(QLatin1Char(' ')))
                    part.chop(1);
            }
            lines.append(part);
        }
        layout.endLayout();
    }
    // At most one entry goes: "a\n\n" splits into "a" and two empty ones, and one of those stays.
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast();
    return lines;
}
