// The ready-made signs' text at the sizes they are printed at: 500 pixels wide, A4 at 300 dpi
// (2480) and the largest export (5000), in every layout. Every line keeps a margin of 4 % of the
// width of its ground free at both sides and is drawn at a size that can be read on paper.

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

struct Checked {
    QString sign;
    int width = 0;
    QStringList faults;
};

// The sign's text blocks at `width`, its height in its layout's proportion, each drawn as the
// export draws its bands (the rows of its lines only), with its margins scanned column by column
// across the ground the text lies on (the portrait sign's band, a combination sign's panel, a
// plate's whole carrier).
Checked checkText(const SignTemplate& t, int width)
{
    Checked c{t.name, width, {}};
    const SignDocument sign = readSignFile(t.path);
    SignExportSettings s = sign.settings;
    s.lines = wrapTextLines(sign.text, textBoxFont(), kTextBoxWrapWidth);
    s.width = width;
    s.height = linkedHeight(width, s.layout);
    const SignContent content = signContentOf(s);
    const QSize picture = sign.pictureSource ? sign.pictureSource->loadedSize(0) : QSize(0, 0);
    const SignLayout layout =
        layOutSign(content, {picture.width(), picture.height()}, exportTarget(s.width, s.height), SignTextMeasure());
    std::optional<Color> ground;
    std::vector<const TextElement*> texts;
    for (const SignElement& e : layout.elements) {
        if (const auto* fill = std::get_if<FillElement>(&e); fill && fill->rect == layout.band)
            ground = fill->colour;
        if (const auto* text = std::get_if<TextElement>(&e))
            texts.push_back(text);
    }
    if (texts.empty()) {
        // A sticker of the symbol alone carries its text for another layout, but draws none.
        if (s.layout != SignLayoutKind::SymbolOnly)
            c.faults << QStringLiteral("no text laid out");
        return c;
    }
    if (!ground) {
        c.faults << QStringLiteral("no ground under the text");
        return c;
    }
    const int readable = exportFontPoints(width, kPreviewWidth, kReadablePoints);
    const int left = layout.band.left;
    const int right = std::min(layout.band.right, width);
    const int margin = static_cast<int>(std::ceil((right - left) * 0.04));
    for (const TextElement* text : texts) {
        const TextBlock& block = text->block;
        if (block.lines.empty()) {
            c.faults << QStringLiteral("no text laid out");
            continue;
        }
        if (block.points < readable)
            c.faults << QStringLiteral("text at %1 points, less than %2").arg(block.points).arg(readable);

        // From the first line's top past the last line's bottom: a heading is half again as high
        // as the main text's lines, a second language's lines lower.
        const int top = block.lines.front().y;
        const int rows = std::min(block.lines.back().y - top + 2 * block.lineHeight, s.height - top);
        Bitmap band(width, rows);
        Canvas canvas(band);
        canvas.setPageBand(top, s.height);
        Bitmap standIn(1, 1); // the pictogram's box, where there is one, lies beside or above these rows
        drawSign(canvas, layout, standIn);

        const QImage& image = band.image();
        int inkLeft = right;
        int inkRight = -1;
        for (int y = 0; y < rows; ++y) {
            const QRgb* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            for (int x = left; x < right; ++x)
                if (fromQRgb(row[x]) != *ground) {
                    inkLeft = std::min(inkLeft, x);
                    inkRight = std::max(inkRight, x);
                    break;
                }
            for (int x = right - 1; x > inkRight; --x)
                if (fromQRgb(row[x]) != *ground) {
                    inkRight = x;
                    break;
                }
        }
        if (inkRight < 0)
            c.faults << QStringLiteral("no text drawn");
        else if (inkLeft < left + margin || inkRight >= right - margin)
            c.faults << QStringLiteral("text from column %1 to %2, within the margin of %3 of columns %4 to %5")
                            .arg(inkLeft)
                            .arg(inkRight)
                            .arg(margin)
                            .arg(left)
                            .arg(right - 1);
    }
    return c;
}

TEST(TemplateText, EverySignsTextKeepsItsMarginsAndCanBeReadWhenPrinted)
{
    const TemplateListing listing = listTemplates({QStringLiteral(TABELKY_SOURCE_DIR "/vzory")});
    ASSERT_GE(listing.templates.size(), 60u);
    struct Job {
        const SignTemplate* sign;
        int width;
    };
    std::vector<Job> jobs;
    for (const int width : {500, 2480, 5000})
        for (const SignTemplate& t : listing.templates)
            jobs.push_back({&t, width});
    // The largest are drawn on several threads, each with its own canvas and measure.
    std::vector<Checked> results(jobs.size());
    std::atomic<std::size_t> next{0};
    std::vector<std::thread> threads;
    const unsigned count = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
    for (unsigned i = 0; i < count; ++i)
        threads.emplace_back([&] {
            for (std::size_t j = next++; j < jobs.size(); j = next++)
                results[j] = checkText(*jobs[j].sign, jobs[j].width);
        });
    for (std::thread& t : threads)
        t.join();
    for (const Checked& c : results)
        EXPECT_TRUE(c.faults.isEmpty()) << c.sign.toStdString() << " at " << c.width
                                        << " pixels: " << c.faults.join(QStringLiteral("; ")).toStdString();
}

} // namespace
