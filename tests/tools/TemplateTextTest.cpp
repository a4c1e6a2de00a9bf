// The ready-made signs' text at every size they are drawn at: the gallery's and the template
// sheet's small pictures, the preview's width, 500 pixels wide, A4 at 300 dpi (2480) and the largest
// export (5000), in every layout. Every line stays inside its text area: a margin of 4 % of the
// area's width free at both sides, nothing above its top or below its bottom; and from 500 pixels
// up it is drawn at a size that can be read on paper.

#include "document/SignFile.h"
#include "export/ExportSize.h"
#include "export/SignExport.h"
#include "export/SignTemplates.h"
#include "pixels/Canvas.h"
#include "sign/SignRenderer.h"
#include "sign/TextBox.h"
#include "sign/TextLines.h"

#include <QStringList>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <gtest/gtest.h>
#include <optional>
#include <thread>
#include <vector>

namespace {

// Below 12 of the preview's points (capitals about 1 cm high on A4) a sign's text is too small to
// read at the distance such signs are read from.
constexpr int kReadablePoints = 12;
// From this width up a sign is printed and read; below it is a small picture of one.
constexpr int kPrintedWidth = 500;

// Where a sign is drawn: a small picture's frame, whose sign lies in it in its layout's
// proportion, or an export's width, its height linked.
struct Size {
    int width = 0;
    int frameHeight = 0; // 0: an export of `width`
};

struct Checked {
    QString sign;
    int width = 0;
    int height = 0;
    QStringList faults;
};

// The ground a text is drawn on here: no sign's text is in it, so every other pixel is ink.
constexpr Color kGround = makeColor(1, 254, 3);

// The sign's text blocks on a sign of its layout at `size`, each drawn alone over kGround in the
// rows of its lines and around them (past the sign's bottom, so that text running off it is
// seen), and scanned for ink outside its area and within the margins at its sides.
Checked checkText(const SignTemplate& t, const Size& size)
{
    const SignDocument sign = readSignFile(t.path);
    SignExportSettings s = sign.settings;
    s.lines = wrapTextLines(sign.text, textBoxFont(), kTextBoxWrapWidth);
    if (size.frameHeight > 0) {
        const Rect place = signInFrame(s.layout, size.width, size.frameHeight);
        s.width = place.width();
        s.height = place.height();
    } else {
        s.width = size.width;
        s.height = linkedHeight(size.width, s.layout);
    }
    Checked c{t.name, s.width, s.height, {}};
    const SignContent content = signContentOf(s);
    const QSize picture = sign.pictureSource ? sign.pictureSource->loadedSize(0) : QSize(0, 0);
    const SignLayout layout =
        layOutSign(content, {picture.width(), picture.height()}, exportTarget(s.width, s.height), SignTextMeasure());
    std::vector<const TextElement*> texts;
    for (const SignElement& e : layout.elements)
        if (const auto* text = std::get_if<TextElement>(&e))
            texts.push_back(text);
    if (texts.empty()) {
        // A sticker of the symbol alone carries its text for another layout, but draws none.
        if (s.layout != SignLayoutKind::SymbolOnly)
            c.faults << QStringLiteral("no text laid out");
        return c;
    }
    const int readable = exportFontPoints(s.width, kPreviewWidth, kReadablePoints);
    for (const TextElement* text : texts) {
        const TextBlock& block = text->block;
        const TextArea& area = text->area;
        if (block.lines.empty()) {
            c.faults << QStringLiteral("no text laid out");
            continue;
        }
        if (s.width >= kPrintedWidth && block.points < readable)
            c.faults << QStringLiteral("text at %1 points, less than %2").arg(block.points).arg(readable);

        // In a small picture a line's ink may reach a pixel past the box it is fitted by, its edge
        // pixels partly covered where it is centred between two: a pixel of the margin (2 pixels
        // of a 45-pixel panel) or of the last row. A printed sign keeps every pixel.
        const int fringe = s.width >= kPrintedWidth ? 0 : 1;
        const int left = area.left;
        const int right = area.left + area.width;
        const int margin = static_cast<int>(std::ceil(area.width * 0.04)) - fringe;
        // The rows of the lines and some above and below them, where ink outside the area would
        // be: a heading is half again as high as the main text's lines.
        const int top = std::max(0, block.lines.front().y - block.lineHeight / 2);
        const int bottom = block.lines.back().y + 2 * block.lineHeight;
        SignLayout alone = layout;
        alone.elements = {FillElement{{0, top, s.width, bottom}, kGround, std::nullopt}, *text};
        Bitmap rows(s.width, bottom - top);
        Canvas canvas(rows);
        canvas.setPageBand(top, s.height);
        Bitmap noPicture(1, 1);
        drawSign(canvas, alone, noPicture);

        const QImage& image = rows.image();
        Rect ink{s.width, bottom, -1, -1};
        for (int y = 0; y < rows.height(); ++y) {
            const QRgb* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            for (int x = 0; x < s.width; ++x)
                if (fromQRgb(row[x]) != kGround) {
                    ink = {std::min(ink.left, x), std::min(ink.top, top + y), std::max(ink.right, x),
                           std::max(ink.bottom, top + y)};
                }
        }
        if (ink.right < 0) {
            c.faults << QStringLiteral("no text drawn");
            continue;
        }
        if (ink.left < left + margin || ink.right >= right - margin)
            c.faults << QStringLiteral("text from column %1 to %2, within the margin of %3 of columns %4 to %5")
                            .arg(ink.left)
                            .arg(ink.right)
                            .arg(margin)
                            .arg(left)
                            .arg(right - 1);
        if (ink.top < area.bandTop - fringe || ink.bottom >= area.bottom + fringe)
            c.faults << QStringLiteral("text from row %1 to %2, outside rows %3 to %4 of its area")
                            .arg(ink.top)
                            .arg(ink.bottom)
                            .arg(area.bandTop)
                            .arg(area.bottom - 1);
    }
    return c;
}

TEST(TemplateText, EverySignsTextStaysInsideItsAreaAtEverySizeAndCanBeReadWhenPrinted)
{
    const TemplateListing listing = listTemplates({QStringLiteral(TABELKY_SOURCE_DIR "/vzory")});
    ASSERT_GE(listing.templates.size(), 60u);
    struct Job {
        const SignTemplate* sign;
        Size size;
    };
    // The gallery's frame and the template sheet's, the preview's width, and the printed sizes.
    const Size sizes[] = {{96, 135}, {110, 155}, {kPreviewWidth, 0}, {500, 0}, {2480, 0}, {5000, 0}};
    std::vector<Job> jobs;
    for (const Size& size : sizes)
        for (const SignTemplate& t : listing.templates)
            jobs.push_back({&t, size});
    // The largest are drawn on several threads, each with its own canvas and measure.
    std::vector<Checked> results(jobs.size());
    std::atomic<std::size_t> next{0};
    std::vector<std::thread> threads;
    const unsigned count = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
    for (unsigned i = 0; i < count; ++i)
        threads.emplace_back([&] {
            for (std::size_t j = next++; j < jobs.size(); j = next++)
                results[j] = checkText(*jobs[j].sign, jobs[j].size);
        });
    for (std::thread& t : threads)
        t.join();
    for (const Checked& c : results)
        EXPECT_TRUE(c.faults.isEmpty()) << c.sign.toStdString() << " at " << c.width << " x " << c.height
                                        << " pixels: " << c.faults.join(QStringLiteral("; ")).toStdString();
}

} // namespace
