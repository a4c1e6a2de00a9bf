#include "tools/templates/RulesSheet.h"

#include "document/SignFile.h"
#include "export/SignExport.h"
#include "export/StandardCheck.h"
#include "sign/TextBox.h"
#include "sign/TextLines.h"

#include <QDir>
#include <QImage>
#include <QLocale>
#include <QPainter>
#include <stdexcept>

namespace {

constexpr int kSignWidth = 160;
constexpr int kSignHeight = (kSignWidth * kPreviewHeight + kPreviewWidth / 2) / kPreviewWidth;
constexpr int kCellWidth = 210;
constexpr int kCaption = 92;
constexpr int kMargin = 12;

struct Example {
    const char* file;
    const char* measure; // the length h of the family
};

const Example kExamples[] = {
    {"zakaz-koureni", "h = průměr kruhu"},     {"vystraha-obecna", "h = 0,817 × základna"},
    {"ochrana-sluchu", "h = průměr kruhu"},    {"prvni-pomoc", "h = strana čtverce"},
    {"hasici-pristroj", "h = strana čtverce"},
};

// A length marked with arrowheads at both ends.
void dimension(QPainter& p, QPointF a, QPointF b)
{
    p.drawLine(a, b);
    const QLineF line(a, b);
    for (const auto& [from, to] : {std::pair{a, b}, std::pair{b, a}}) {
        QLineF head(from, to);
        head.setLength(7);
        for (const double turn : {25.0, -25.0}) {
            QLineF barb = head;
            barb.setAngle(head.angle() + turn);
            p.drawLine(barb);
        }
    }
    (void)line;
}

} // namespace

void writeRulesSheet(const QString& folder, const QString& path)
{
    const int count = static_cast<int>(std::size(kExamples));
    QImage sheet(kMargin * 2 + count * kCellWidth, kMargin * 2 + kSignHeight + kCaption, QImage::Format_RGB32);
    sheet.fill(Qt::white);
    QPainter p(&sheet);
    p.setRenderHint(QPainter::Antialiasing);
    QFont caption(QStringLiteral("Liberation Sans"));
    caption.setPixelSize(12);
    const QLocale czech(QLocale::Czech);
    for (int i = 0; i < count; ++i) {
        const Example& e = kExamples[i];
        const SignDocument sign =
            readSignFile(QDir(folder).filePath(QLatin1String(e.file) + QStringLiteral(".tabelka")));
        ResolvedSign resolved = resolveSign(sign);
        resolved.settings.width = kSignWidth;
        resolved.settings.height = kSignHeight;
        CheckedSign checked;
        checked.settings = resolved.settings;
        checked.pictures = resolved.pictures;
        checked.format = ExportFormat::Pdf;
        checked.page = {210, linkedHeight(210)};
        const CheckReport report = checkSign(checked);
        std::unique_ptr<Bitmap> picture;
        const QImage drawn = exportSign(resolved, picture)->image();

        const int x = kMargin + i * kCellWidth + (kCellWidth - kSignWidth) / 2;
        const int y = kMargin;
        p.drawImage(x, y, drawn);
        // The length the size is measured by, across the symbol.
        p.setPen(QPen(QColor(0x20, 0x20, 0x20), 2));
        const double W = kSignWidth;
        if (sign.settings.frame == FrameWarning) {
            const double T = W * std::sqrt(3.0) / 2, o = (W - T) / 2;
            dimension(p, QPointF(x + W + 6, y + o + T - kTriangleHeightFactor * W), QPointF(x + W + 6, y + o + T));
        } else {
            dimension(p, QPointF(x + 2, y + W + 4), QPointF(x + W - 2, y + W + 4));
        }
        p.setFont(caption);
        p.setPen(Qt::black);
        const QString family = familyName(report.family);
        const std::optional<double> least = leastSafetyColourShare(report.family);
        const QString text = QStringLiteral("%1\n%2, Z = %3\n%4 m na 1 cm výšky značky\nbarva ≥ %5 %, zde %6 %")
                                 .arg(family, QString::fromUtf8(e.measure))
                                 .arg(distanceFactor(report.family, SignLighting::Normal))
                                 .arg(czech.toString(distanceFactor(report.family, SignLighting::Normal) / 100, 'f', 1))
                                 .arg(least ? std::lround(*least * 100) : 0)
                                 .arg(std::lround(report.safetyColourShare * 100));
        p.drawText(QRect(kMargin + i * kCellWidth, y + kSignHeight + 8, kCellWidth, kCaption - 8),
                   Qt::AlignHCenter | Qt::AlignTop, text);
    }
    p.end();
    if (!sheet.save(path, "PNG"))
        throw std::runtime_error("cannot write " + path.toStdString());
}
