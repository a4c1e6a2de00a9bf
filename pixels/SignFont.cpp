#include "pixels/SignFont.h"

#include <QFontDatabase>
#include <QRawFont>
#include <QStringList>
#include <QTextLayout>
#include <QTextLine>
#include <QTextOption>
#include <algorithm>

namespace {

// One line, left aligned and never wrapped; its width as QFontMetrics measures it, and the
// distance from the line's top to its baseline.
struct LineBox {
    int width = 0;
    qreal ascent = 0;
};

LineBox layOutOneLine(QTextLayout& layout, const QString& text)
{
    LineBox box;
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    option.setAlignment(Qt::AlignLeft | Qt::AlignAbsolute);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine first = layout.createLine();
    if (first.isValid()) {
        first.setNumColumns(static_cast<int>(text.size()));
        first.setPosition(QPointF(0, 0));
        box.ascent = first.ascent();
        box.width = qRound(first.horizontalAdvance());
    }
    layout.endLayout();
    return box;
}

} // namespace

int pointsToPixels(int points)
{
    // Windows' MulDiv(points, 96, 72): rounded, halves away from zero.
    const long long num = static_cast<long long>(points) * 96;
    const long long half = 36;
    return static_cast<int>(num >= 0 ? (num + half) / 72 : -((-num + half) / 72));
}

QString charactersMissingFrom(const QString& text, const QFont& font)
{
    const QRawFont raw = QRawFont::fromFont(font);
    QString missing;
    QList<char32_t> seen;
    for (const char32_t c : text.toUcs4()) {
        const QChar::Category category = QChar::category(c);
        if (QChar::isSpace(c) || category == QChar::Other_Control || category == QChar::Other_Format ||
            category == QChar::Mark_NonSpacing || seen.contains(c))
            continue;
        seen << c;
        if (!raw.isValid() || !raw.supportsCharacter(c))
            missing += QString::fromUcs4(&c, 1);
    }
    return missing;
}

SignFontFace resolveFontFace(const QString& requested)
{
    const QStringList families = QFontDatabase::families();
    auto has = [&](const QString& f) { return families.contains(f, Qt::CaseInsensitive); };
    if (has(requested))
        return {requested};
    static const char* const kHeavy[] = {"Inter Black", "Lato Black", "Roboto Black", "DejaVu Sans"};
    if (requested.compare(QLatin1String("Arial black"), Qt::CaseInsensitive) == 0) {
        for (const char* f : kHeavy) {
            if (has(QLatin1String(f)))
                return {QLatin1String(f)};
            // Windows lists Inter's faces under one family with their weights, where fontconfig
            // also names the heavy one "Inter Black".
            if (qstrcmp(f, "Inter Black") == 0 &&
                QFontDatabase::styles(QStringLiteral("Inter")).contains(QStringLiteral("Black")))
                return {QStringLiteral("Inter"), QFont::Black};
        }
    }
    return {requested};
}

bool SignFont::setName(const QString& name)
{
    if (name == name_)
        return false;
    name_ = name;
    const SignFontFace face = resolveFontFace(name);
    font_.setFamily(face.family);
    if (face.weight > 0) {
        font_.setWeight(static_cast<QFont::Weight>(face.weight));
        heavyByWeight_ = true;
    } else if (heavyByWeight_) {
        font_.setWeight(QFont::Normal);
        heavyByWeight_ = false;
    }
    font_.setStyleStrategy(QFont::PreferAntialias);
    metrics_.reset();
    setPoints(points_);
    return true;
}

bool SignFont::setPoints(int points)
{
    points_ = points;
    if (points <= 0)
        return false;
    const int pixels = std::max(1, pointsToPixels(points));
    if (pixels == font_.pixelSize())
        return false;
    font_.setPixelSize(pixels);
    metrics_.reset();
    return true;
}

const QFontMetrics& SignFont::metrics() const
{
    if (!metrics_)
        metrics_.emplace(font_);
    return *metrics_;
}

int SignFont::lineWidth(const QString& text) const
{
    if (!drawsText())
        return 0;
    QTextLayout layout(text, font_);
    return layOutOneLine(layout, text).width;
}

int SignFont::lineHeight() const { return drawsText() ? metrics().height() : 0; }

LaidOutLine SignFont::layOutLine(const QString& text) const
{
    LaidOutLine line;
    QTextLayout layout(text, font_);
    const LineBox box = layOutOneLine(layout, text);
    line.width = box.width;
    line.glyphs = layout.glyphRuns();
    // The baseline where drawing the text at the cell's top left would put it.
    line.origin = QPointF(0, metrics().ascent() - box.ascent);
    return line;
}
