#include "tools/templates/TemplateSheet.h"

#include "document/SignFile.h"
#include "export/SignTemplates.h"
#include "sign/SignLayout.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <stdexcept>

namespace {

constexpr int kSignWidth = 110;
constexpr int kSignHeight = (kSignWidth * kPreviewHeight + kPreviewWidth / 2) / kPreviewWidth;
constexpr int kColumns = 8;
constexpr int kCellWidth = 150;
constexpr int kCellHeight = kSignHeight + 44;
constexpr int kHeading = 30;
constexpr int kMargin = 12;

QImage signImage(const SignDocument& sign) { return signInFramePicture(sign, QSize(kSignWidth, kSignHeight)); }

} // namespace

void writeTemplateSheet(const QString& folder, const QString& path)
{
    const TemplateListing listing = listTemplates({folder});
    if (!listing.problems.isEmpty())
        throw std::runtime_error(listing.problems.join(QLatin1Char('\n')).toStdString());
    const QStringList families = templateFamilyNames();
    // The rows each family takes.
    int height = kMargin;
    for (int f = 0; f < families.size(); ++f) {
        const auto count = std::count_if(listing.templates.begin(), listing.templates.end(),
                                         [f](const SignTemplate& t) { return static_cast<int>(t.family) == f; });
        if (count > 0)
            height += kHeading + static_cast<int>((count + kColumns - 1) / kColumns) * kCellHeight;
    }
    QImage sheet(kMargin * 2 + kColumns * kCellWidth, height + kMargin, QImage::Format_RGB32);
    sheet.fill(Qt::white);
    QPainter p(&sheet);
    p.setRenderHint(QPainter::TextAntialiasing);
    QFont heading(QStringLiteral("Liberation Sans"));
    heading.setPixelSize(18);
    heading.setBold(true);
    QFont title(QStringLiteral("Liberation Sans"));
    title.setPixelSize(11);
    int y = kMargin;
    for (int f = 0; f < families.size(); ++f) {
        int column = 0;
        bool any = false;
        for (const SignTemplate& t : listing.templates) {
            if (static_cast<int>(t.family) != f)
                continue;
            if (!any) {
                p.setFont(heading);
                p.setPen(Qt::black);
                QString name = families[f];
                name[0] = name[0].toUpper();
                p.drawText(QRect(kMargin, y, kColumns * kCellWidth, kHeading), Qt::AlignLeft | Qt::AlignVCenter, name);
                y += kHeading;
                any = true;
            } else if (column == kColumns) {
                column = 0;
                y += kCellHeight;
            }
            const int x = kMargin + column * kCellWidth;
            p.drawImage(x + (kCellWidth - kSignWidth) / 2, y, signImage(readSignFile(t.path)));
            p.setFont(title);
            p.setPen(Qt::black);
            p.drawText(QRect(x + 2, y + kSignHeight + 2, kCellWidth - 4, 40), Qt::AlignHCenter | Qt::TextWordWrap,
                       templateLabel(t));
            ++column;
        }
        if (any)
            y += kCellHeight;
    }
    p.end();
    if (!sheet.save(path, "PNG"))
        throw std::runtime_error("cannot write " + path.toStdString());
}
