// Inputs that once crashed, hung or exhausted memory in a picture reader, found by the fuzzers
// (fuzz/, scripts/fuzz) and kept in tests/fixtures/fuzz/ so the faults stay fixed. Each must be
// refused with a PictureReadError that names the file, or load as the picture noted here. (The
// fuzz run of CI, scripts/test --fuzz, runs them again under the fuzzers' time-out, which catches
// one that turns slow again.)

#include "pictures/PictureLoader.h"
#include "pixels/Errors.h"
#include "support/TestNames.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

const QString kFolder = QStringLiteral(TABELKY_FIXTURES_DIR "/fuzz");

struct Finding {
    const char* file;
    // What the reader makes of it: the picture's size, or 0 x 0 when it must be refused.
    int width;
    int height;
    const char* refusalSays; // part of the message when refused
    bool topRowWhite;        // the file ends before the top row, so it must come out white
};

void PrintTo(const Finding& f, std::ostream* os) { *os << f.file; }

// What each file did before its fix is in its name and in docs/robustness.md.
const Finding kFindings[] = {
    // 16-bit, 2175 x 15617 claimed by 5 KB: took the fuzzer over 10 s.
    {"bmp-16bit-tall-truncated.bmp", 2175, 15617, nullptr, true},
};

class FuzzFinding : public ::testing::TestWithParam<Finding> {};

TEST_P(FuzzFinding, IsRefusedCleanlyOrLoadsOpaque)
{
    const Finding& f = GetParam();
    QFile file(kFolder + QLatin1Char('/') + QString::fromUtf8(f.file));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << f.file;
    const QByteArray data = file.readAll();
    const QString name = QString::fromUtf8(f.file);
    try {
        const QImage image = decodePicture(data, FileExtension(name), name);
        ASSERT_GT(f.width, 0) << "loaded, but must be refused";
        ASSERT_EQ(image.format(), QImage::Format_RGB32);
        EXPECT_EQ(image.width(), f.width);
        EXPECT_EQ(image.height(), f.height);
        for (int y = 0; y < image.height(); ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            for (int x = 0; x < image.width(); ++x)
                ASSERT_EQ(qAlpha(line[x]), 255) << x << ", " << y;
        }
        if (f.topRowWhite) {
            for (int x = 0; x < image.width(); ++x)
                ASSERT_EQ(image.pixel(x, 0), qRgb(255, 255, 255)) << "x " << x;
        }
    } catch (const PictureReadError& e) {
        EXPECT_EQ(f.width, 0) << "refused, but must load: " << e.what();
        const QString message = QString::fromUtf8(e.what());
        EXPECT_TRUE(message.contains(name)) << e.what();
        if (f.refusalSays) {
            EXPECT_TRUE(message.contains(QString::fromUtf8(f.refusalSays))) << e.what();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Fixtures, FuzzFinding, ::testing::ValuesIn(kFindings),
                         [](const auto& info) { return testNameOf(info.param.file); });

// A fixture dropped into the folder without a row above would never be run.
TEST(FuzzFindings, EveryFixtureHasItsExpectation)
{
    std::set<QString> listed;
    for (const Finding& f : kFindings)
        listed.insert(QString::fromUtf8(f.file));
    const QStringList files = QDir(kFolder).entryList(QDir::Files);
    EXPECT_FALSE(files.isEmpty());
    for (const QString& file : files)
        EXPECT_TRUE(listed.count(file)) << file.toStdString() << " has no row in kFindings";
    for (const QString& file : listed)
        EXPECT_TRUE(files.contains(file)) << file.toStdString() << " is missing";
}

} // namespace
