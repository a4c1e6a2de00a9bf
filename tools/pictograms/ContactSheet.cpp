/*
 * Lays the pictograms out on one white image, eight to a row, under a heading for each family,
 * each picture rendered from its SVG file. The pictograms are first grouped, then the image height
 * is summed from the groups, and only then does painting start. The painting loop moves down by
 * the same heading and row heights as that sum, so the two must change together or the last rows
 * fall outside the image.
 */
#include "ContactSheet.h"

#include <QDir>
#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QSvgRenderer>
#include <algorithm>
#include <stdexcept>
#include <vector>

namespace {

constexpr int kColumns = 8;
constexpr int kCellWidth = 150;
constexpr int kPictureSize = 96;
constexpr int kTitleHeight = 46; // three lines of the title font
constexpr int kCellHeight = kPictureSize + 8 + kTitleHeight;
constexpr int kMargin = 16;
constexpr int kHeadingHeight = 44;

QFont titleFont()
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(13);
    return font;
}

QFont headingFont()
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(20);
    font.setBold(true);
    return font;
}

struct Group {
    Family family;
    // Points into the caller's span, so a group must not outlive the table it was built from.
    std::vector<const Pictogram*> members;
};

// The families in the order the table first names them.
std::vector<Group> groups(std::span<const Pictogram> pictograms)
{
    std::vector<Group> result;
    for (const Pictogram& pictogram : pictograms) {
        // Searches all groups so far, so members of one family need not stand next to each other
        // in the table.
        auto it =
            std::find_if(result.begin(), result.end(), [&](const Group& g) { return g.family == pictogram.family; });
        if (it == result.end())
            it = result.insert(result.end(), Group{pictogram.family, {}});
        it->members.push_back(&pictogram);
    }
    return result;
}

// Rounds up to whole rows: 8 members give 15 / 8 = 1 row, 9 give 16 / 8 = 2.
int rowsOf(const Group& group) { return (static_cast<int>(group.members.size()) + kColumns - 1) / kColumns; }

// The picture fitted into the cell's square, keeping its proportions.
void drawPicture(QPainter& p, const Pictogram& pictogram, const QString& folder, QPointF cellTop)
{
    const QString path = QDir(folder).filePath(QString::fromLatin1(pictogram.name) + QStringLiteral(".svg"));
    QSvgRenderer renderer(path);
    if (!renderer.isValid())
        throw std::runtime_error("cannot draw " + path.toStdString());
    // A view box of 100 x 50 becomes 96 x 48; the box below then starts 27 to the right and 24
    // down, centred in the cell's width and the picture's square.
    const QSizeF size = renderer.viewBoxF().size().scaled(kPictureSize, kPictureSize, Qt::KeepAspectRatio);
    const QRectF box(cellTop.x() + (kCellWidth - size.width()) / 2, cellTop.y() + (kPictureSize - size.height()) / 2,
                     size.width(), size.height());
    renderer.render(&p, box);
}

} // namespace

QImage contactSheet(std::span<const Pictogram> pictograms, const QString& folder)
{
    const std::vector<Group> all = groups(pictograms);
    int height = kMargin;
    for (const Group& group : all)
        height += kHeadingHeight + rowsOf(group) * kCellHeight;
    // The height already holds the top margin; the bottom one is added here. An empty table gives
    // a blank sheet of 1232 x 32.
    QImage sheet(2 * kMargin + kColumns * kCellWidth, height + kMargin, QImage::Format_RGB32);
    sheet.fill(Qt::white);

    QPainter p(&sheet);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    double y = kMargin;
    for (const Group& group : all) {
        p.setFont(headingFont());
        p.setPen(Qt::black);
        p.drawText(QRectF(kMargin, y, kColumns * kCellWidth, kHeadingHeight), Qt::AlignLeft | Qt::AlignVCenter,
                   familyHeading(group.family));
        y += kHeadingHeight;
        for (size_t i = 0; i < group.members.size(); ++i) {
            const Pictogram& pictogram = *group.members[i];
            // Member 10 lands in column 2 of row 1, at x = 16 + 2 * 150 = 316 and one cell height
            // below y.
            const QPointF cell(kMargin + static_cast<double>(i % kColumns) * kCellWidth,
                               y + static_cast<double>(i / kColumns) * kCellHeight);
            drawPicture(p, pictogram, folder, cell);
            p.setFont(titleFont());
            p.setPen(Qt::black);
            p.drawText(QRectF(cell.x() + 4, cell.y() + kPictureSize + 8, kCellWidth - 8, kTitleHeight),
                       Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, QString::fromUtf8(pictogram.title));
        }
        y += rowsOf(group) * kCellHeight;
    }
    return sheet;
}
