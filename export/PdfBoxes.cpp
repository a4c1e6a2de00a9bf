#include "export/PdfBoxes.h"

#include "pixels/Errors.h"

#include <QRegularExpression>
#include <algorithm>
#include <map>

namespace {

[[noreturn]] void malformed() { throw ImageWriteError("PDF nelze dokončit: stránkám nejde zapsat rozměry."); }

QByteArray box(const char* name, const QRectF& r)
{
    return QByteArray("/") + name + " [" + QByteArray::number(r.left(), 'f', 4) + ' ' +
           QByteArray::number(r.top(), 'f', 4) + ' ' + QByteArray::number(r.right(), 'f', 4) + ' ' +
           QByteArray::number(r.bottom(), 'f', 4) + ']';
}

struct Edit {
    qsizetype at;
    qsizetype length;
    QByteArray text;
};

} // namespace

QByteArray setPdfPageBoxes(const QByteArray& pdf, const std::vector<PdfPageBoxes>& pages)
{
    // The cross-reference table: one subsection from object 0, as QPdfWriter writes it.
    const qsizetype startxref = pdf.lastIndexOf("startxref");
    if (startxref < 0)
        malformed();
    bool ok = false;
    const qsizetype xref = pdf.mid(startxref + 9, 24).trimmed().split('\n').value(0).trimmed().toLongLong(&ok);
    if (!ok || xref <= 0 || xref >= startxref || !pdf.mid(xref).startsWith("xref\n0 "))
        malformed();
    const qsizetype countAt = xref + 7;
    const qsizetype countEnd = pdf.indexOf('\n', countAt);
    const int objects = pdf.mid(countAt, countEnd - countAt).trimmed().toInt(&ok);
    const qsizetype entries = countEnd + 1;
    if (!ok || objects < 2 || entries + qsizetype(objects) * 20 > startxref)
        malformed();
    std::vector<qsizetype> offsets(objects, 0);
    for (int i = 1; i < objects; ++i) {
        const QByteArray entry = pdf.mid(entries + qsizetype(i) * 20, 20);
        offsets[i] = entry.left(10).toLongLong(&ok);
        if (!ok || entry.at(17) != 'n' || offsets[i] <= 0 || offsets[i] >= xref)
            malformed();
    }

    // The pages in their order: the page tree's kids.
    auto dictionaryOf = [&](int object) {
        const QByteArray head = QByteArray::number(object) + " 0 obj\n<<\n";
        if (!pdf.mid(offsets[object], head.size()).startsWith(head))
            return qsizetype(-1);
        return offsets[object] + head.size();
    };
    std::vector<int> kids;
    for (int i = 1; i < objects && kids.empty(); ++i) {
        const qsizetype d = dictionaryOf(i);
        if (d < 0 || !pdf.mid(d).startsWith("/Type /Pages\n"))
            continue;
        const qsizetype kidsAt = pdf.indexOf("/Kids", d);
        const qsizetype open = pdf.indexOf('[', kidsAt), close = pdf.indexOf(']', open);
        const qsizetype end = pdf.indexOf(">>", d);
        if (kidsAt < 0 || open < 0 || close < 0 || close > end ||
            !pdf.mid(kidsAt + 5, open - kidsAt - 5).trimmed().isEmpty())
            malformed();
        static const QRegularExpression kid(QStringLiteral("(\\d+) 0 R"));
        const QString list = QString::fromLatin1(pdf.mid(open + 1, close - open - 1));
        for (auto it = kid.globalMatch(list); it.hasNext();)
            kids.push_back(it.next().captured(1).toInt());
    }
    if (kids.size() != pages.size())
        malformed();

    std::vector<Edit> edits;
    for (size_t p = 0; p < kids.size(); ++p) {
        if (kids[p] <= 0 || kids[p] >= objects)
            malformed();
        const qsizetype d = dictionaryOf(kids[p]);
        if (d < 0 || !pdf.mid(d).startsWith("/Type /Page\n"))
            malformed();
        const qsizetype end = pdf.indexOf(">>\nendobj", d);
        const qsizetype media = pdf.indexOf("/MediaBox [", d);
        const qsizetype mediaEnd = pdf.indexOf(']', media);
        if (end < 0 || media < 0 || mediaEnd > end)
            malformed();
        QByteArray text = box("MediaBox", pages[p].media);
        if (pages[p].bleed)
            text += '\n' + box("BleedBox", *pages[p].bleed);
        if (pages[p].trim)
            text += '\n' + box("TrimBox", *pages[p].trim);
        edits.push_back({media, mediaEnd + 1 - media, text});
    }
    std::sort(edits.begin(), edits.end(), [](const Edit& a, const Edit& b) { return a.at < b.at; });

    // Everything after an edit moves by what the edits before it added.
    auto moved = [&](qsizetype offset) {
        qsizetype shift = 0;
        for (const Edit& e : edits)
            if (e.at < offset)
                shift += e.text.size() - e.length;
        return offset + shift;
    };
    QByteArray out;
    out.reserve(pdf.size() + qsizetype(edits.size()) * 128);
    qsizetype from = 0;
    for (const Edit& e : edits) {
        out += pdf.mid(from, e.at - from);
        out += e.text;
        from = e.at + e.length;
    }
    out += pdf.mid(from, entries - from);
    for (int i = 0; i < objects; ++i) {
        const QByteArray entry = pdf.mid(entries + qsizetype(i) * 20, 20);
        if (i == 0)
            out += entry;
        else
            out += QByteArray::number(moved(offsets[i])).rightJustified(10, '0') + entry.mid(10);
    }
    const qsizetype tableEnd = entries + qsizetype(objects) * 20;
    out += pdf.mid(tableEnd, startxref - tableEnd);
    out += "startxref\n" + QByteArray::number(moved(xref)) + "\n%%EOF\n";
    return out;
}
