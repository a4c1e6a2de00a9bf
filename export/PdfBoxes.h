#pragma once
// The page boxes of a PDF that QPdfWriter writes. It gives every page a MediaBox of whole points
// and knows neither TrimBox nor BleedBox; a print shop reads those to know where to cut. The
// boxes are written into each page's dictionary as the page goes by on its way to the file, and
// the cross-reference table at the end is moved to match, so the file stays a valid PDF and is
// written as it is drawn, never held whole.

#include <QByteArray>
#include <QIODevice>
#include <QPageSize>
#include <QRectF>
#include <functional>
#include <optional>
#include <vector>

// A page of `mm` as QPdfWriter takes it: rounded up to whole points. The drawing goes from its top
// left at the exact size, and the exact page is set as its MediaBox afterwards.
QPageSize wholePointsPage(QSizeF mm);

// A rectangle on the page (millimetres from the top left) in PDF's points from the bottom left of
// a page `heightPt` high.
QRectF pdfRect(const QRectF& mm, double heightPt);

// In points, in PDF's own coordinates (from the bottom left, y up).
struct PdfPageBoxes {
    QRectF media;
    std::optional<QRectF> trim;
    std::optional<QRectF> bleed;
};

// A write-only device that QPdfWriter writes to: what it is given goes on to `out`, a large
// piece at a time, with the boxes of page p (counted from 0 in the file's order) written in.
class PdfBoxesDevice : public QIODevice {
public:
    PdfBoxesDevice(QIODevice& out, int pages, std::function<PdfPageBoxes(int page)> boxes);
    bool isSequential() const override { return true; }
    // Writes the rest with the cross-reference table moved. Throws ImageWriteError when the file
    // is not laid out as QPdfWriter writes it, the number of pages differs, or `out` refused a
    // write (its own error then says why).
    void finish();

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override;

private:
    struct Edit {
        qint64 at;    // where the replaced text starts in the file as written
        qint64 shift; // what this edit and those before it add to the offsets after it
    };
    struct PageObject {
        int number;
        qint64 at; // of "N 0 obj"
    };

    // Passes on what is held up to the next page or the table, editing the pages on the way;
    // keeps back what could be the start of either. `last`: nothing more comes.
    void process(bool last);
    void send(const char* data, qint64 size);
    void flush();
    qint64 moved(qint64 offset) const;
    [[noreturn]] static void malformed();

    QIODevice& out_;
    int pages_;
    std::function<PdfPageBoxes(int)> boxes_;
    QByteArray held_;   // received, not yet passed on
    qint64 heldAt_ = 0; // where held_ starts in the file as written
    bool inTable_ = false;
    qint64 tableAt_ = -1; // where "xref" starts in the file as written
    QByteArray outBuffer_;
    bool outFailed_ = false;
    bool unexpected_ = false; // a page laid out in a way not expected
    std::vector<Edit> edits_;
    std::vector<PageObject> pageObjects_;
};

// `pdf` with the boxes of each page, in page order, as PdfBoxesDevice writes it. Throws
// ImageWriteError when the file is not laid out as QPdfWriter writes it or the number of pages
// differs.
QByteArray setPdfPageBoxes(const QByteArray& pdf, const std::vector<PdfPageBoxes>& pages);
