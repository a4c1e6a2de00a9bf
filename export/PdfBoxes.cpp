#include "export/PdfBoxes.h"

#include "export/FormatWriters.h"
#include "pixels/Errors.h"

#include <QBuffer>
#include <algorithm>
#include <cmath>

namespace {

// A page's dictionary as QPdfWriter begins it, after the object's number.
const QByteArray kPageHead = QByteArrayLiteral(" 0 obj\n<<\n/Type /Page\n");
// The cross-reference table, after the line before it.
const QByteArray kTableHead = QByteArrayLiteral("\nxref\n0 ");
// What is kept back at the end of what is held: the start of either, with an object's number.
constexpr qsizetype kKeepBack = 64;
// What is held before it is looked through and passed on, and what goes on to the file at once.
constexpr qsizetype kProcessBytes = 256 << 10;
constexpr qsizetype kSendBytes = 1 << 20;
// A page's dictionary is a few lines; one far longer is not a page as QPdfWriter writes it.
constexpr qsizetype kMaxPageDictionary = 4096;

QByteArray box(const char* name, const QRectF& r)
{
    return QByteArray("/") + name + " [" + QByteArray::number(r.left(), 'f', 4) + ' ' +
           QByteArray::number(r.top(), 'f', 4) + ' ' + QByteArray::number(r.right(), 'f', 4) + ' ' +
           QByteArray::number(r.bottom(), 'f', 4) + ']';
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

} // namespace

void PdfBoxesDevice::malformed() { throw ImageWriteError("PDF nelze dokončit: stránkám nejde zapsat rozměry."); }

PdfBoxesDevice::PdfBoxesDevice(QIODevice& out, int pages, std::function<PdfPageBoxes(int)> boxes)
    : out_(out), pages_(pages), boxes_(std::move(boxes))
{
    outBuffer_.reserve(kSendBytes);
    QIODevice::open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

qint64 PdfBoxesDevice::writeData(const char* data, qint64 size)
{
    if (outFailed_)
        return -1;
    held_.append(data, static_cast<qsizetype>(size));
    if (!inTable_ && held_.size() >= kProcessBytes)
        process(false);
    return outFailed_ ? -1 : size;
}

void PdfBoxesDevice::send(const char* data, qint64 size)
{
    if (size <= 0 || outFailed_)
        return;
    if (outBuffer_.size() + size > kSendBytes)
        flush();
    if (size >= kSendBytes) {
        outFailed_ = !writeFully(out_, data, size);
        return;
    }
    outBuffer_.append(data, static_cast<qsizetype>(size));
}

void PdfBoxesDevice::flush()
{
    if (!outBuffer_.isEmpty() && !outFailed_)
        outFailed_ = !writeFully(out_, outBuffer_.constData(), outBuffer_.size());
    outBuffer_.clear();
}

void PdfBoxesDevice::process(bool last)
{
    qsizetype from = 0;       // held_ before this is passed on
    qsizetype searchFrom = 0; // held_ before this holds no page
    const qsizetype table = held_.indexOf(kTableHead);
    for (;;) {
        const qsizetype page = held_.indexOf(kPageHead, searchFrom);
        if (table >= 0 && (page < 0 || table < page)) {
            send(held_.constData() + from, table + 1 - from);
            from = table + 1;
            tableAt_ = heldAt_ + from;
            inTable_ = true;
            break;
        }
        if (page < 0) {
            const qsizetype keep = last ? 0 : std::min(held_.size() - from, kKeepBack);
            send(held_.constData() + from, held_.size() - keep - from);
            from = held_.size() - keep;
            break;
        }
        // The object's number on a line of its own; anything else is no page of the writer's.
        qsizetype number = page;
        while (number > from && isDigit(held_.at(number - 1)))
            --number;
        if (number == page || number == 0 || held_.at(number - 1) != '\n') {
            searchFrom = page + 1;
            continue;
        }
        const qsizetype end = held_.indexOf(">>\nendobj", page);
        if (end < 0 && !last && held_.size() - page < kMaxPageDictionary) {
            // The rest of the page comes later; the line before its number is kept with it.
            send(held_.constData() + from, number - 1 - from);
            from = number - 1;
            break;
        }
        const qsizetype media = held_.indexOf("/MediaBox [", page);
        const qsizetype mediaEnd = media < 0 ? -1 : held_.indexOf(']', media);
        const int index = static_cast<int>(pageObjects_.size());
        if (end < 0 || media < 0 || mediaEnd < 0 || mediaEnd > end || index >= pages_) {
            unexpected_ = true;
            searchFrom = page + 1;
            continue;
        }
        const PdfPageBoxes boxes = boxes_(index);
        QByteArray text = box("MediaBox", boxes.media);
        if (boxes.bleed)
            text += '\n' + box("BleedBox", *boxes.bleed);
        if (boxes.trim)
            text += '\n' + box("TrimBox", *boxes.trim);
        send(held_.constData() + from, media - from);
        send(text.constData(), text.size());
        const qint64 before = edits_.empty() ? 0 : edits_.back().shift;
        edits_.push_back({heldAt_ + media, before + text.size() - (mediaEnd + 1 - media)});
        pageObjects_.push_back({held_.mid(number, page - number).toInt(), heldAt_ + number});
        from = mediaEnd + 1;
        searchFrom = from;
    }
    held_.remove(0, from);
    heldAt_ += from;
}

qint64 PdfBoxesDevice::moved(qint64 offset) const
{
    const auto after = std::partition_point(edits_.begin(), edits_.end(), [&](const Edit& e) { return e.at < offset; });
    return offset + (after == edits_.begin() ? 0 : std::prev(after)->shift);
}

void PdfBoxesDevice::finish()
{
    if (!inTable_)
        process(true);
    if (!inTable_ || unexpected_ || static_cast<int>(pageObjects_.size()) != pages_)
        malformed();
    // The table as QPdfWriter writes it: one subsection from object 0, entries of 20 bytes, then
    // the trailer and where the table starts, which must be where it was found.
    const QByteArray& tail = held_;
    const qsizetype countAt = 7; // "xref\n0 "
    const qsizetype countEnd = tail.indexOf('\n', countAt);
    bool ok = false;
    const int objects = countEnd < 0 ? 0 : tail.mid(countAt, countEnd - countAt).trimmed().toInt(&ok);
    const qsizetype entries = countEnd + 1;
    const qsizetype startxref = tail.lastIndexOf("startxref");
    if (!ok || objects < 2 || startxref < 0 || entries + qsizetype(objects) * 20 > startxref)
        malformed();
    const qint64 given = tail.mid(startxref + 9, 24).trimmed().split('\n').value(0).trimmed().toLongLong(&ok);
    if (!ok || given != tableAt_)
        malformed();
    std::vector<qint64> offsets(static_cast<std::size_t>(objects), 0);
    for (int i = 1; i < objects; ++i) {
        const QByteArray entry = tail.mid(entries + qsizetype(i) * 20, 20);
        offsets[i] = entry.left(10).toLongLong(&ok);
        if (!ok || entry.at(17) != 'n' || offsets[i] <= 0 || offsets[i] >= tableAt_)
            malformed();
    }
    // Every page edited is an object where the table says it is.
    for (const PageObject& p : pageObjects_)
        if (p.number <= 0 || p.number >= objects || offsets[static_cast<std::size_t>(p.number)] != p.at)
            malformed();

    QByteArray table = tail.left(entries);
    table.reserve(entries + qsizetype(objects) * 20 + 256);
    for (int i = 0; i < objects; ++i) {
        const QByteArray entry = tail.mid(entries + qsizetype(i) * 20, 20);
        if (i == 0)
            table += entry;
        else
            table += QByteArray::number(moved(offsets[i])).rightJustified(10, '0') + entry.mid(10);
    }
    const qsizetype tableEnd = entries + qsizetype(objects) * 20;
    table += tail.mid(tableEnd, startxref - tableEnd);
    table += "startxref\n" + QByteArray::number(moved(tableAt_)) + "\n%%EOF\n";
    send(table.constData(), table.size());
    held_.clear();
    flush();
    if (outFailed_)
        throw ImageWriteError(out_.errorString().toStdString());
}

QByteArray setPdfPageBoxes(const QByteArray& pdf, const std::vector<PdfPageBoxes>& pages)
{
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    PdfBoxesDevice boxed(out, static_cast<int>(pages.size()), [&](int page) { return pages[std::size_t(page)]; });
    boxed.write(pdf);
    boxed.finish();
    return out.data();
}

QPageSize wholePointsPage(QSizeF mm)
{
    constexpr double kPointsPerMm = 72.0 / 25.4;
    return QPageSize(QSize(static_cast<int>(std::ceil(mm.width() * kPointsPerMm - 1e-6)),
                           static_cast<int>(std::ceil(mm.height() * kPointsPerMm - 1e-6))),
                     QString(), QPageSize::ExactMatch);
}

QRectF pdfRect(const QRectF& mm, double heightPt)
{
    constexpr double kPointsPerMm = 72.0 / 25.4;
    return QRectF(QPointF(mm.left() * kPointsPerMm, heightPt - mm.bottom() * kPointsPerMm),
                  QPointF(mm.right() * kPointsPerMm, heightPt - mm.top() * kPointsPerMm));
}
