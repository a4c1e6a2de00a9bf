#include "export/PageComposition.h"

#include "pixels/Errors.h"

#include <QLocale>
#include <algorithm>
#include <cmath>

namespace {

constexpr double kEpsilonMm = 1e-6;

QString millimetres(double mm) { return QLocale(QLocale::Czech).toString(mm, 'g', 4); }

// Distinct values, sorted; values closer than a thousandth of a millimetre are one.
std::vector<double> distinct(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    std::vector<double> out;
    for (const double v : values)
        if (out.empty() || v - out.back() > 1e-3)
            out.push_back(v);
    return out;
}

} // namespace

std::vector<double> PagePlan::cutsX(int page) const
{
    std::vector<double> x;
    for (const QRectF& r : pages[page]) {
        x.push_back(r.left());
        x.push_back(r.right());
    }
    return distinct(std::move(x));
}

std::vector<double> PagePlan::cutsY(int page) const
{
    std::vector<double> y;
    for (const QRectF& r : pages[page]) {
        y.push_back(r.top());
        y.push_back(r.bottom());
    }
    return distinct(std::move(y));
}

PagePlan planPages(const PrintSetup& setup, PageSizeMm sign, int count)
{
    PagePlan plan;
    plan.cropMarks = setup.cropMarks;
    plan.bleedMm = setup.cropMarks ? setup.bleedMm : 0;
    // The marks and what lies between them and the sign, on every side of the signs.
    const double marks = setup.cropMarks ? std::max<double>(setup.bleedMm, kCropMarkGapMm) + kCropMarkLengthMm : 0;
    const QSizeF size(sign.width, sign.height);
    count = std::max(count, 1);

    if (setup.paper == Paper::SignSize) {
        // A page of the sign's own size (and the marks' room) for each sign.
        plan.pageMm = QSizeF(size.width() + 2 * marks, size.height() + 2 * marks);
        for (int i = 0; i < count; ++i)
            plan.pages.push_back({QRectF(QPointF(marks, marks), size)});
        return plan;
    }

    plan.pageMm = paperSizeMm(setup.paper, setup.landscape);
    const QString paper = paperLabels()[static_cast<int>(setup.paper)] +
                          (setup.landscape ? QStringLiteral(" na šířku") : QStringLiteral(" na výšku"));
    // Where the signs and their marks may go.
    const QRectF area =
        QRectF(QPointF(0, 0), plan.pageMm)
            .adjusted(setup.marginMm + marks, setup.marginMm + marks, -setup.marginMm - marks, -setup.marginMm - marks);
    const QString room = QStringLiteral("%1 s okrajem %2 mm%3")
                             .arg(paper)
                             .arg(setup.marginMm)
                             .arg(setup.cropMarks ? QStringLiteral(" a ořezovými značkami") : QString());
    if (area.width() <= 0 || area.height() <= 0)
        throw PageFitError(QStringLiteral("Na papír %1 se nevejde nic. Zmenšete okraj.").arg(room).toStdString());

    if (count == 1 && setup.copies <= 1 && setup.fitPaper) {
        const double scale = std::min(area.width() / size.width(), area.height() / size.height());
        const QSizeF fitted = size * scale;
        plan.pages.push_back({QRectF(area.center() - QPointF(fitted.width() / 2, fitted.height() / 2), fitted)});
        return plan;
    }

    const double gap = setup.gapMm;
    const int columns = static_cast<int>(std::floor((area.width() + gap + kEpsilonMm) / (size.width() + gap)));
    const int rows = static_cast<int>(std::floor((area.height() + gap + kEpsilonMm) / (size.height() + gap)));
    if (columns < 1 || rows < 1)
        throw PageFitError(QStringLiteral("Tabelka %1 × %2 mm se na papír %3 nevejde. Zvolte větší papír, "
                                          "menší rozměr nebo menší okraj.")
                               .arg(millimetres(size.width()), millimetres(size.height()), room)
                               .toStdString());
    // The grid of a full page, centred inside the margin; a last page that is not full is filled
    // from the top left of the same grid, so every sheet cuts the same.
    const QSizeF grid(columns * size.width() + (columns - 1) * gap, rows * size.height() + (rows - 1) * gap);
    const QPointF origin = area.center() - QPointF(grid.width() / 2, grid.height() / 2);
    const int perPage = columns * rows;
    for (int first = 0; first < count; first += perPage) {
        std::vector<QRectF> page;
        for (int i = 0; i < std::min(perPage, count - first); ++i) {
            const int column = i % columns, row = i / columns;
            page.emplace_back(origin + QPointF(column * (size.width() + gap), row * (size.height() + gap)), size);
        }
        plan.pages.push_back(std::move(page));
    }
    return plan;
}

QRectF bleedRect(const PagePlan& plan, int page, int index)
{
    const QRectF trim = plan.pages[page][index];
    double left = plan.bleedMm, top = plan.bleedMm, right = plan.bleedMm, bottom = plan.bleedMm;
    for (const QRectF& other : plan.pages[page]) {
        if (other == trim)
            continue;
        const bool besideVertically =
            other.top() < trim.bottom() - kEpsilonMm && other.bottom() > trim.top() + kEpsilonMm;
        const bool besideHorizontally =
            other.left() < trim.right() - kEpsilonMm && other.right() > trim.left() + kEpsilonMm;
        if (besideVertically && other.left() >= trim.right() - kEpsilonMm)
            right = std::min(right, (other.left() - trim.right()) / 2);
        if (besideVertically && other.right() <= trim.left() + kEpsilonMm)
            left = std::min(left, (trim.left() - other.right()) / 2);
        if (besideHorizontally && other.top() >= trim.bottom() - kEpsilonMm)
            bottom = std::min(bottom, (other.top() - trim.bottom()) / 2);
        if (besideHorizontally && other.bottom() <= trim.top() + kEpsilonMm)
            top = std::min(top, (trim.top() - other.bottom()) / 2);
    }
    return trim.adjusted(-left, -top, right, bottom);
}
