#include "pictures/SvgContentCheck.h"
#include "pictures/CzechReasons.h"

#include "pictures/PictureLoader.h"
#include "pictures/PictureReaders.h"

#include <QHash>
#include <QLocale>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace {

QString czechNumber(long long n) { return QLocale(QLocale::Czech, QLocale::CzechRepublic).toString(n); }

// A value as the message shows it: long ones shortened, so a file cannot fill the error box.
QString shown(QStringView value)
{
    constexpr int kShown = 80;
    const QString trimmed = value.trimmed().toString();
    return trimmed.size() <= kShown ? trimmed : trimmed.left(kShown) + QStringLiteral("…");
}

[[noreturn]] void refuseReference(const QString& displayName, QStringView target)
{
    if (target.trimmed().startsWith(QLatin1String("data:"), Qt::CaseInsensitive))
        throwUnreadable(displayName, QStringLiteral("obrázek SVG obsahuje vložený soubor nebo rastrový obrázek („%1“), "
                                                    "který program nenačítá; kreslí jen obrysy SVG")
                                         .arg(shown(target)));
    throwUnreadable(displayName, QStringLiteral("obrázek SVG odkazuje na jiný soubor nebo adresu („%1“); program "
                                                "načítá jen obrázky SVG bez vnějších odkazů")
                                     .arg(shown(target)));
}

// Every url(...) in a value must point into the document itself ("#id").
void checkUrls(const QString& displayName, QStringView value)
{
    qsizetype from = 0;
    for (;;) {
        const qsizetype at = value.indexOf(QLatin1String("url("), from, Qt::CaseInsensitive);
        if (at < 0)
            return;
        const qsizetype start = at + 4;
        qsizetype end = value.indexOf(QLatin1Char(')'), start);
        if (end < 0)
            end = value.size();
        QStringView target = value.mid(start, end - start).trimmed();
        if (target.size() >= 2 && (target.front() == QLatin1Char('"') || target.front() == QLatin1Char('\'')) &&
            target.back() == target.front())
            target = target.mid(1, target.size() - 2).trimmed();
        if (!target.startsWith(QLatin1Char('#')))
            refuseReference(displayName, target);
        from = end;
    }
}

// A length of the root element in CSS pixels. Missing, relative (per cent) or unreadable:
// nothing. Zero or negative: the file states an empty picture.
std::optional<double> statedLength(const QString& displayName, QStringView name, QStringView value)
{
    static const QRegularExpression kLength(
        QStringLiteral("^\\s*([+-]?(?:\\d+\\.?\\d*|\\.\\d+)(?:[eE][+-]?\\d+)?)\\s*([a-zA-Z%]*)\\s*$"));
    const QRegularExpressionMatch m = kLength.match(value.toString());
    if (!m.hasMatch())
        return std::nullopt;
    const double number = m.capturedView(1).toDouble();
    const QString unit = m.captured(2).toLower();
    static const QHash<QString, double> kPixelsPer = {{QString(), 1.0},
                                                      {QStringLiteral("px"), 1.0},
                                                      {QStringLiteral("pt"), 96.0 / 72},
                                                      {QStringLiteral("pc"), 16.0},
                                                      {QStringLiteral("mm"), 96.0 / 25.4},
                                                      {QStringLiteral("cm"), 96.0 / 2.54},
                                                      {QStringLiteral("in"), 96.0},
                                                      {QStringLiteral("em"), 16.0},
                                                      {QStringLiteral("ex"), 8.0}};
    const auto factor = kPixelsPer.constFind(unit);
    if (factor == kPixelsPer.cend())
        return std::nullopt; // per cent of a viewport the picture does not have
    const double pixels = number * *factor;
    if (!std::isfinite(pixels) || pixels <= 0)
        throwUnreadable(displayName, QStringLiteral("obrázek SVG udává nulovou, zápornou nebo nesmyslnou velikost "
                                                    "(%1=„%2“)")
                                         .arg(name, shown(value)));
    return pixels;
}

void readViewBox(const QString& displayName, QStringView value, SvgStatedSize& stated)
{
    static const QRegularExpression kSeparators(QStringLiteral("[\\s,]+"));
    const QStringList parts = value.trimmed().toString().split(kSeparators, Qt::SkipEmptyParts);
    if (parts.size() != 4)
        return; // Qt ignores a view box it cannot read, and so do we
    double numbers[4];
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        numbers[i] = parts[i].toDouble(&ok);
        if (!ok)
            return;
    }
    if (!std::isfinite(numbers[0]) || !std::isfinite(numbers[1]) || !std::isfinite(numbers[2]) ||
        !std::isfinite(numbers[3]) || numbers[2] <= 0 || numbers[3] <= 0)
        throwUnreadable(displayName, QStringLiteral("obrázek SVG udává nulovou, zápornou nebo nesmyslnou velikost "
                                                    "(viewBox=„%1“)")
                                         .arg(shown(value)));
    stated.viewBoxWidth = numbers[2];
    stated.viewBoxHeight = numbers[3];
}

// The entities a document declares may only be plain text. Billions of laughs need entities made
// of entities; a single long entity used many times is bounded by counting its uses in the bytes
// before the parser expands any of them.
void checkEntities(const QString& displayName, const QXmlStreamReader& xml, const QByteArray& data)
{
    const QXmlStreamEntityDeclarations declarations = xml.entityDeclarations();
    static const QRegularExpression kParameterEntity(QStringLiteral("<!ENTITY\\s+%"));
    if (xml.text().contains(kParameterEntity))
        throwUnreadable(displayName, QStringLiteral("obrázek SVG obsahuje parametrické entity, které program nečte"));
    if (declarations.isEmpty())
        return;

    QHash<QByteArray, long long> lengths;
    for (const QXmlStreamEntityDeclaration& d : declarations) {
        if (!d.systemId().isEmpty() || !d.publicId().isEmpty())
            throwUnreadable(displayName,
                            QStringLiteral("obrázek SVG odkazuje entitou „%1“ na jiný soubor („%2“); "
                                           "program načítá jen obrázky SVG bez vnějších odkazů")
                                .arg(shown(d.name()), shown(d.systemId().isEmpty() ? d.publicId() : d.systemId())));
        if (d.value().contains(QLatin1Char('&')) || d.value().contains(QLatin1Char('%')))
            throwUnreadable(displayName, QStringLiteral("obrázek SVG obsahuje entitu „%1“ složenou z dalších entit; "
                                                        "takové entity se mohou rozvinout do obrovského textu")
                                             .arg(shown(d.name())));
        const QByteArray name = d.name().toUtf8();
        bool ascii = true;
        for (char c : name)
            ascii = ascii && static_cast<unsigned char>(c) < 0x80;
        // The count below reads the bytes, which spell ASCII names alike in every encoding that
        // a document with a DTD declares in practice.
        const bool wide = data.left(4).contains('\0');
        if (!ascii || wide)
            throwUnreadable(displayName, QStringLiteral("obrázek SVG obsahuje entity, jejichž délku program neumí "
                                                        "ověřit (jméno „%1“)")
                                             .arg(shown(d.name())));
        lengths.insert(name, d.value().size());
    }

    long long total = 0;
    constexpr qsizetype kLongestName = 256;
    for (qsizetype at = data.indexOf('&'); at >= 0; at = data.indexOf('&', at + 1)) {
        const qsizetype end = data.indexOf(';', at + 1);
        if (end < 0)
            break;
        if (end - at - 1 > kLongestName)
            continue;
        const auto length = lengths.constFind(data.mid(at + 1, end - at - 1));
        if (length == lengths.cend())
            continue;
        total += *length;
        if (total > kMaxSvgEntityChars)
            throwUnreadable(displayName, QStringLiteral("entity obrázku SVG by se rozvinuly do příliš dlouhého textu "
                                                        "(přes %1 znaků)")
                                             .arg(czechNumber(kMaxSvgEntityChars)));
    }
}

struct Element {
    int firstChild = -1;
    int lastChild = -1;
    int nextSibling = -1;
    QString useTarget; // the id a <use> draws, without the "#"
};

// How many elements are drawn: each element once, and what a <use> draws as often as it is used.
// Saturates just past the limit. Throws when uses refer to each other in a circle, which Qt
// would skip but which has no finite count.
long long drawnElements(const QString& displayName, std::vector<Element>& elements, const QHash<QString, int>& ids)
{
    if (elements.empty())
        return 0;
    constexpr long long kCap = kMaxSvgElements + 1LL;
    std::vector<int> target(elements.size(), -1);
    for (size_t i = 0; i < elements.size(); ++i)
        if (!elements[i].useTarget.isEmpty())
            target[i] = ids.value(elements[i].useTarget, -1);

    constexpr long long kUnvisited = -1, kOnPath = -2;
    std::vector<long long> count(elements.size(), kUnvisited);
    struct Frame {
        int node;
        int nextChild;
        bool targetDone;
        long long sum;
    };
    std::vector<Frame> path{{0, elements[0].firstChild, false, 1}};
    count[0] = kOnPath;
    while (!path.empty()) {
        Frame& top = path.back();
        int next = -1;
        if (top.nextChild >= 0) {
            next = top.nextChild;
            top.nextChild = elements[next].nextSibling;
        } else if (!top.targetDone) {
            top.targetDone = true;
            next = target[top.node];
        }
        if (next >= 0) {
            if (count[next] == kOnPath)
                throwUnreadable(displayName, QStringLiteral("prvky „use“ obrázku SVG na sebe odkazují v kruhu"));
            if (count[next] >= 0) {
                top.sum = std::min(top.sum + count[next], kCap);
            } else {
                count[next] = kOnPath;
                path.push_back({next, elements[next].firstChild, false, 1}); // `top` is stale now
            }
            continue;
        }
        const long long done = top.sum;
        count[top.node] = done;
        path.pop_back();
        if (!path.empty())
            path.back().sum = std::min(path.back().sum + done, kCap);
    }
    return count[0];
}

QString tooManyElements()
{
    return QStringLiteral("obrázek SVG má příliš mnoho prvků (přes %1; prvky kreslené přes „use“ "
                          "se počítají tolikrát, kolikrát se kreslí)")
        .arg(czechNumber(kMaxSvgElements));
}

// One pass over the document's elements and text, refusing what would be read from elsewhere
// or would grow without bound. It keeps the element tree, so that what <use> draws can be
// counted once the whole document is known, and the size the root element states.
class SvgScan {
public:
    explicit SvgScan(const QString& displayName) : displayName_(displayName) {}

    void startElement(const QXmlStreamReader& xml)
    {
        const QStringView name = xml.name();
        const int index = addElement(xml, name);
        checkAttributes(xml, name, index);
        if (open_.empty())
            readRootSize(xml);
        if (name == QLatin1String("style"))
            ++styleDepth_;
        open_.push_back(index);
    }

    void endElement(const QXmlStreamReader& xml)
    {
        if (xml.name() == QLatin1String("style"))
            --styleDepth_;
        open_.pop_back();
    }

    // Text inside <style> is CSS, which may load other files.
    void characters(QStringView text) const
    {
        if (styleDepth_ <= 0)
            return;
        if (text.contains(QLatin1String("@import"), Qt::CaseInsensitive))
            throwUnreadable(displayName_, QStringLiteral("obrázek SVG načítá styly z jiného souboru "
                                                         "(@import); program načítá jen obrázky SVG bez "
                                                         "vnějších odkazů"));
        checkUrls(displayName_, text);
    }

    // After the last token: the parser's own errors, an empty document, and the count of what
    // is drawn.
    SvgStatedSize finish(const QXmlStreamReader& xml)
    {
        if (xml.hasError()) {
            if (elements_.empty())
                throwUnreadable(
                    displayName_,
                    QStringLiteral("soubor není obrázek SVG (%1)").arg(czechXmlReason(xml.error(), xml.lineNumber())));
            throwUnreadable(
                displayName_,
                QStringLiteral("soubor SVG je poškozený (%1)").arg(czechXmlReason(xml.error(), xml.lineNumber())));
        }
        if (elements_.empty())
            throwUnreadable(displayName_, QStringLiteral("soubor není obrázek SVG (neobsahuje žádný prvek)"));
        if (drawnElements(displayName_, elements_, ids_) > kMaxSvgElements)
            throwUnreadable(displayName_, tooManyElements());
        return stated_;
    }

private:
    // The new element's place in the tree, within the limits of depth and count; the root must
    // be <svg>.
    int addElement(const QXmlStreamReader& xml, QStringView name)
    {
        if (open_.size() >= static_cast<size_t>(kMaxSvgDepth))
            throwUnreadable(displayName_, QStringLiteral("prvky obrázku SVG jsou vnořeny příliš hluboko (přes %1 "
                                                         "úrovní)")
                                              .arg(kMaxSvgDepth));
        if (elements_.size() >= static_cast<size_t>(kMaxSvgElements))
            throwUnreadable(displayName_, tooManyElements());
        const int index = static_cast<int>(elements_.size());
        elements_.emplace_back();
        if (open_.empty()) {
            if (name != QLatin1String("svg"))
                throwUnreadable(
                    displayName_,
                    QStringLiteral("soubor není obrázek SVG (začíná prvkem „%1“)").arg(shown(xml.qualifiedName())));
            return index;
        }
        Element& parent = elements_[open_.back()];
        if (parent.lastChild >= 0)
            elements_[parent.lastChild].nextSibling = index;
        else
            parent.firstChild = index;
        parent.lastChild = index;
        return index;
    }

    // References may only point into the document; ids and the targets of <use> are kept.
    void checkAttributes(const QXmlStreamReader& xml, QStringView name, int index)
    {
        for (const QXmlStreamAttribute& attribute : xml.attributes()) {
            const QStringView value = attribute.value();
            if (attribute.name() == QLatin1String("href")) {
                // A hyperlink is never followed; anything else the href names would be read.
                if (name == QLatin1String("a"))
                    continue;
                if (!value.trimmed().startsWith(QLatin1Char('#')))
                    refuseReference(displayName_, value);
                if (name == QLatin1String("use"))
                    elements_[index].useTarget = value.trimmed().mid(1).toString();
            } else if (attribute.name() == QLatin1String("id") && attribute.namespaceUri().isEmpty()) {
                ids_.insert(value.toString(), index);
            }
            checkUrls(displayName_, value);
        }
    }

    void readRootSize(const QXmlStreamReader& xml)
    {
        const QXmlStreamAttributes root = xml.attributes();
        if (root.hasAttribute(QLatin1String("width")))
            stated_.width = statedLength(displayName_, u"width", root.value(QLatin1String("width"))).value_or(0);
        if (root.hasAttribute(QLatin1String("height")))
            stated_.height = statedLength(displayName_, u"height", root.value(QLatin1String("height"))).value_or(0);
        if (root.hasAttribute(QLatin1String("viewBox")))
            readViewBox(displayName_, root.value(QLatin1String("viewBox")), stated_);
    }

    const QString& displayName_;
    SvgStatedSize stated_;
    std::vector<Element> elements_;
    std::vector<int> open_; // the elements from the root to the current one
    QHash<QString, int> ids_;
    int styleDepth_ = 0; // inside <style>: its text is CSS
};

} // namespace

SvgStatedSize checkSvgContent(const QByteArray& data, const QString& displayName)
{
    if (data.size() > kMaxSvgFileBytes)
        throw fileTooLarge(displayName, data.size(), kMaxSvgFileBytes);

    QXmlStreamReader xml(data);
    SvgScan scan(displayName);
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::DTD:
            checkEntities(displayName, xml, data);
            break;
        case QXmlStreamReader::StartElement:
            scan.startElement(xml);
            break;
        case QXmlStreamReader::EndElement:
            scan.endElement(xml);
            break;
        case QXmlStreamReader::Characters:
            scan.characters(xml.text());
            break;
        default:
            break;
        }
    }
    return scan.finish(xml);
}

SvgProportions svgProportions(const SvgStatedSize& stated)
{
    const bool viewBox = stated.viewBoxWidth > 0 && stated.viewBoxHeight > 0;
    if (stated.width > 0 && stated.height > 0)
        return {stated.width, stated.height};
    if (viewBox && stated.width > 0)
        return {stated.width, stated.width * stated.viewBoxHeight / stated.viewBoxWidth};
    if (viewBox && stated.height > 0)
        return {stated.height * stated.viewBoxWidth / stated.viewBoxHeight, stated.height};
    if (viewBox)
        return {stated.viewBoxWidth, stated.viewBoxHeight};
    return {};
}
