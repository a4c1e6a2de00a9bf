#include "tools/templates/LayoutSheet.h"

#include "document/SignFile.h"
#include "export/SignTemplates.h"
#include "sign/SignLayout.h"

#include <QDir>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <stdexcept>
#include <tuple>
#include <vector>

namespace {

constexpr int kFrame = 180; // every sign as large as it fits in a square of this side
constexpr int kCellGap = 20;
constexpr int kCaption = 40;
constexpr int kMargin = 12;

struct Cell {
    SignDocument sign;
    QString caption;
};

// The cells side by side, each sign as large as fits a square of `frame`, its caption under it.
void writeSheet(const std::vector<Cell>& cells, const QString& path, int frame)
{
    const int cellWidth = frame + kCellGap;
    const int count = static_cast<int>(cells.size());
    QImage sheet(kMargin * 2 + count * cellWidth, kMargin * 2 + frame + kCaption, QImage::Format_RGB32);
    sheet.fill(Qt::white);
    QPainter p(&sheet);
    p.setRenderHint(QPainter::TextAntialiasing);
    QFont caption(QStringLiteral("Liberation Sans"));
    caption.setPixelSize(12);
    p.setFont(caption);
    p.setPen(Qt::black);
    for (int i = 0; i < count; ++i) {
        const int x = kMargin + i * cellWidth;
        const int left = x + (cellWidth - frame) / 2;
        p.drawImage(left, kMargin, signInFramePicture(cells[i].sign, QSize(frame, frame)));
        // The carrier's edge in grey, so a sign white at its edges shows its proportion.
        const Rect sign = signInFrame(cells[i].sign.settings.layout, frame, frame);
        p.setPen(QColor(0xB0, 0xB0, 0xB0));
        p.drawRect(QRect(left + sign.left - 1, kMargin + sign.top - 1, sign.width() + 1, sign.height() + 1));
        p.setPen(Qt::black);
        p.drawText(QRect(x, kMargin + frame + 6, cellWidth, kCaption - 6),
                   Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, cells[i].caption);
    }
    p.end();
    if (!sheet.save(path, "PNG"))
        throw std::runtime_error("cannot write " + path.toStdString());
}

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
        // A layout no ready-made sign has yet shows the first sign of all laid out in it.
        if (first == listing.templates.end()) {
            if (listing.templates.empty())
                throw std::runtime_error("no ready-made signs in " + folder.toStdString());
            SignDocument sign = readSignFile(listing.templates.front().path);
            sign.settings.layout = layout.kind;
            cells.push_back({sign, QString::fromUtf8(layout.label)});
        } else {
            cells.push_back({readSignFile(first->path), QString::fromUtf8(layout.label)});
        }
        // The combination sign's text panel both ways.
        if (layout.kind == SignLayoutKind::Landscape) {
            Cell white = cells.back();
            white.sign.settings.textPanel = TextPanel::White;
            white.caption += QStringLiteral(", bílé pole s textem");
            cells.push_back(white);
        }
    }
    writeSheet(cells, path, kFrame);
}

void writeTextStyleSheet(const QString& folder, const QString& path)
{
    const auto sign = [&](const char* name) {
        return readSignFile(QDir(folder).filePath(QString::fromLatin1(name) + QStringLiteral(".tabelka")));
    };
    const QString text = QStringLiteral("POZOR\nZákaz kouření\n/\nNo smoking");
    std::vector<Cell> cells;
    for (const auto& [name, caption, styled] :
         {std::tuple{"zakaz-koureni", "Na výšku, bez stylů", false},
          std::tuple{"zakaz-koureni", "Na výšku, nadpis a druhý jazyk", true},
          std::tuple{"zakaz-koureni-na-sirku", "Na šířku, nadpis a druhý jazyk", true}}) {
        Cell cell{sign(name), QString::fromUtf8(caption)};
        cell.sign.text = text;
        cell.sign.settings.textStyles = {styled, styled};
        cells.push_back(std::move(cell));
    }
    // Larger than the layouts' picture: the text is what it shows.
    // Larger than the layouts' picture: the text is what it shows.
    writeSheet(cells, path, 300);
}
