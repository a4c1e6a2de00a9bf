#include "tools/templates/LayoutSheet.h"

#include "document/SignFile.h"
#include "export/SignTemplates.h"
#include "sign/SignLayout.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <stdexcept>
#include <vector>

namespace {

constexpr int kFrame = 180; // every sign as large as it fits in a square of this side
constexpr int kCellWidth = 200;
constexpr int kCaption = 40;
constexpr int kMargin = 12;

struct Cell {
    SignDocument sign;
    QString caption;
};

} // namespace

void writeLayoutSheet(const QString& folder, const QString& path)
{
    const TemplateListing listing = listTemplates({folder});
    if (!listing.problems.isEmpty())
        throw std::runtime_error(listing.problems.join(QLatin1Char('\n')).toStdString());
    std::vector<Cell> cells;
    for (const SignLayoutInfo& layout : kSignLayouts) {
        // The first of the layout's signs as the gallery lists them: by family, then title.
        const auto first = std::find_if(listing.templates.begin(), listing.templates.end(), [&](const SignTemplate& t) {
            return readSignFileFields(t.path).settings.layout == layout.kind;
        });
        if (first == listing.templates.end())
            throw std::runtime_error(std::string("no ready-made sign of the layout ") + layout.key);
        cells.push_back({readSignFile(first->path), QString::fromUtf8(layout.label)});
        // The combination sign's text panel both ways.
        if (layout.kind == SignLayoutKind::Landscape) {
            Cell white = cells.back();
            white.sign.settings.textPanel = TextPanel::White;
            white.caption += QStringLiteral(", bílé pole s textem");
            cells.push_back(white);
        }
    }
    const int count = static_cast<int>(cells.size());
    QImage sheet(kMargin * 2 + count * kCellWidth, kMargin * 2 + kFrame + kCaption, QImage::Format_RGB32);
    sheet.fill(Qt::white);
    QPainter p(&sheet);
    p.setRenderHint(QPainter::TextAntialiasing);
    QFont caption(QStringLiteral("Liberation Sans"));
    caption.setPixelSize(12);
    p.setFont(caption);
    p.setPen(Qt::black);
    for (int i = 0; i < count; ++i) {
        const int x = kMargin + i * kCellWidth;
        const int left = x + (kCellWidth - kFrame) / 2;
        p.drawImage(left, kMargin, signInFramePicture(cells[i].sign, QSize(kFrame, kFrame)));
        // The carrier's edge in grey, so a sign white at its edges shows its proportion.
        const Rect sign = signInFrame(cells[i].sign.settings.layout, kFrame, kFrame);
        p.setPen(QColor(0xB0, 0xB0, 0xB0));
        p.drawRect(QRect(left + sign.left - 1, kMargin + sign.top - 1, sign.width() + 1, sign.height() + 1));
        p.setPen(Qt::black);
        p.drawText(QRect(x, kMargin + kFrame + 6, kCellWidth, kCaption - 6),
                   Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, cells[i].caption);
    }
    p.end();
    if (!sheet.save(path, "PNG"))
        throw std::runtime_error("cannot write " + path.toStdString());
}
