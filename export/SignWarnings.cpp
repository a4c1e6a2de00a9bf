#include "export/SignWarnings.h"

#include "export/ExportSize.h"
#include "pixels/SignFont.h"
#include "sign/SignLayout.h"
#include "sign/TextMeasure.h"

QString bandCutWarning(int width, int height)
{
    const int bandTop = width + kStripHeight;
    if (height > bandTop)
        return QString();
    return QStringLiteral("Upozornění: při šířce %1 pixelů začíná pás s textem až ve výšce %2 pixelů; tabulka "
                          "vysoká %3 pixelů jej nemá%4. Zapsána je tak, jak byla zadána; v poměru okna by byla "
                          "vysoká %5 pixelů.")
        .arg(width)
        .arg(bandTop)
        .arg(height)
        .arg(height < width ? QStringLiteral(" a chybí jí i spodní část čtverce s obrázkem") : QString())
        .arg(linkedHeight(width));
}

QString charactersTheSignCannotDraw(const QString& text)
{
    SignFont font;
    font.setName(kSignFontName);
    return charactersMissingFrom(text, font.font());
}

QString missingCharactersWarning(const QString& text)
{
    const QString missing = charactersTheSignCannotDraw(text);
    if (missing.isEmpty())
        return QString();
    QStringList each;
    for (const char32_t c : missing.toUcs4())
        each << QString::fromUcs4(&c, 1);
    return QStringLiteral("Písmo tabulky nemá %1 „%2“: místo %3 se nakreslí prázdné obdélníky nebo jiné písmo.")
        .arg(each.size() == 1 ? QStringLiteral("znak") : QStringLiteral("znaky"), each.join(QLatin1Char(' ')),
             each.size() == 1 ? QStringLiteral("něj") : QStringLiteral("nich"));
}
