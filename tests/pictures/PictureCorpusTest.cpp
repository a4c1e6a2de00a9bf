// Every third-party picture of the corpora through LoadPicture: load/ files load with the size
// and colours that ImageMagick sees (tests/fixtures/corpus-expected.tsv, made by
// make-corpus-expectations.py beside it), reject/ files are refused with a message, either/ files
// load or are refused, and nothing else happens to any of them.

#include "pictures/PictureLoader.h"
#include "pixels/Bitmap.h"
#include "pixels/Errors.h"
#include "support/LibraryEnglish.h"
#include "support/TestNames.h"

#include <QFile>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct CorpusFile {
    std::string relative; // e.g. "png/load/basn0g01.png"
    std::string folder;   // load, reject or either
};

void PrintTo(const CorpusFile& f, std::ostream* os) { *os << f.relative; }

// The corpora lie beside the repository, not in it; a clone without them leaves this table out.
bool haveCorpora()
{
    std::error_code ec;
    return fs::is_directory(TABELKY_CORPORA_DIR, ec);
}

std::vector<CorpusFile> corpusFiles()
{
    std::vector<CorpusFile> files;
    for (const char* format : {"bmp", "gif", "jpeg", "png"}) {
        for (const char* folder : {"load", "reject", "either"}) {
            const fs::path dir = fs::path(TABELKY_CORPORA_DIR) / format / folder;
            std::error_code ec;
            if (!fs::is_directory(dir, ec))
                continue;
            std::vector<std::string> names;
            for (const auto& entry : fs::directory_iterator(dir, ec))
                if (entry.is_regular_file())
                    names.push_back(entry.path().filename().string());
            std::sort(names.begin(), names.end());
            for (const auto& name : names)
                files.push_back({std::string(format) + "/" + folder + "/" + name, folder});
        }
    }
    return files;
}

// Size and mean colours: whole picture, then the top-left, top-right, bottom-left and
// bottom-right quarters (the middle row or column counts in both halves of an odd side).
struct Expectation {
    int width = 0;
    int height = 0;
    std::array<double, 15> means{};
};

std::map<std::string, Expectation> readExpectations()
{
    std::map<std::string, Expectation> table;
    QFile file(QStringLiteral(TABELKY_FIXTURES_DIR "/corpus-expected.tsv"));
    if (!file.open(QIODevice::ReadOnly))
        return table;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList f = line.split(QLatin1Char('\t'));
        if (f.size() != 18)
            continue;
        Expectation e;
        e.width = f[1].toInt();
        e.height = f[2].toInt();
        for (int i = 0; i < 15; ++i)
            e.means[i] = f[3 + i].toDouble();
        table[f[0].toStdString()] = e;
    }
    return table;
}

const std::map<std::string, Expectation>& expectations()
{
    static const auto table = readExpectations();
    return table;
}

std::array<double, 15> meansOf(const QImage& image)
{
    const int w = image.width(), h = image.height();
    const int left = (w + 1) / 2, right = w / 2, top = (h + 1) / 2, bottom = h / 2;
    struct Area {
        int x0, x1, y0, y1;
    };
    const Area areas[] = {
        {0, w, 0, h}, {0, left, 0, top}, {right, w, 0, top}, {0, left, bottom, h}, {right, w, bottom, h}};
    std::array<double, 15> out{};
    for (int a = 0; a < 5; ++a) {
        double sums[3] = {0, 0, 0};
        long long n = 0;
        for (int y = areas[a].y0; y < areas[a].y1; ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            for (int x = areas[a].x0; x < areas[a].x1; ++x) {
                sums[0] += qRed(line[x]);
                sums[1] += qGreen(line[x]);
                sums[2] += qBlue(line[x]);
                ++n;
            }
        }
        for (int c = 0; c < 3; ++c)
            out[a * 3 + c] = n ? sums[c] / n : 0.0;
    }
    return out;
}

QString pathOf(const CorpusFile& f) { return QString::fromStdString(TABELKY_CORPORA_DIR "/" + f.relative); }

class PictureCorpus : public ::testing::TestWithParam<CorpusFile> {};

TEST_P(PictureCorpus, LoadsOrRefusesAsTheFolderSays)
{
    const CorpusFile& file = GetParam();
    const QString path = pathOf(file);
    const QString name = QString::fromStdString(fs::path(file.relative).filename().string());

    // A loaded picture replaces this one; a refused file must leave it exactly so.
    Bitmap bitmap(3, 2);
    bitmap.setPixel(1, 1, Color{0x123456});
    const QImage before = bitmap.image().copy();

    bool loaded = false;
    std::string message;
    try {
        LoadPicture(bitmap, path);
        loaded = true;
    } catch (const PictureReadError& e) {
        message = e.what();
    }

    if (!loaded) {
        EXPECT_NE(file.folder, "load") << "refused: " << message;
        EXPECT_NE(QString::fromStdString(message).indexOf(name), -1) << message;
        EXPECT_EQ(libraryEnglishIn(QString::fromStdString(message), name).toStdString(), "") << message;
        EXPECT_EQ(bitmap.image(), before) << "a refused file changed the bitmap";
        return;
    }
    EXPECT_NE(file.folder, "reject") << "loaded a file that must be refused";
    ASSERT_FALSE(bitmap.isEmpty());
    EXPECT_EQ(bitmap.image().format(), QImage::Format_RGB32);
    EXPECT_LE(static_cast<long long>(bitmap.width()) * bitmap.height(), kMaxPicturePixels);
    if (file.folder != "load")
        return;

    const auto it = expectations().find(file.relative);
    ASSERT_NE(it, expectations().end()) << "no expectation; run tests/fixtures/make-corpus-expectations.py";
    const Expectation& expected = it->second;
    EXPECT_EQ(bitmap.width(), expected.width);
    EXPECT_EQ(bitmap.height(), expected.height);
    if (bitmap.width() != expected.width || bitmap.height() != expected.height)
        return;
    // Both readers turn 16-bit samples and partial transparency into 8 bits with their own
    // rounding, one level apart at most; a wrong colour, channel order, row order or a missing
    // transparency moves these means by far more.
    const auto actual = meansOf(bitmap.image());
    static const char* const kAreas[] = {"whole", "top left", "top right", "bottom left", "bottom right"};
    static const char* const kChannels[] = {"red", "green", "blue"};
    for (int i = 0; i < 15; ++i)
        EXPECT_NEAR(actual[i], expected.means[i], 1.0) << kAreas[i / 3] << " " << kChannels[i % 3];
}

std::string testName(const ::testing::TestParamInfo<CorpusFile>& info) { return testNameOf(info.param.relative); }

INSTANTIATE_TEST_SUITE_P(Corpora, PictureCorpus, ::testing::ValuesIn(corpusFiles()), testName);
// Without the corpora the table is empty; the test below says why.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(PictureCorpus);

// The table and the corpora belong together: a lost corpus or a stale table shows here.
TEST(PictureCorpusTable, CoversEveryLoadFile)
{
    if (!haveCorpora())
        GTEST_SKIP() << "No picture corpora in " << fs::path(TABELKY_CORPORA_DIR).lexically_normal().string()
                     << ": the table of third-party pictures (Corpora/PictureCorpus.*) is left out. Put the "
                        "corpora there to run it, as CI does.";
    const auto files = corpusFiles();
    ASSERT_FALSE(files.empty()) << "no corpus under " << TABELKY_CORPORA_DIR;
    size_t loadFiles = 0;
    for (const auto& f : files) {
        if (f.folder != "load")
            continue;
        ++loadFiles;
        EXPECT_TRUE(expectations().count(f.relative)) << f.relative;
    }
    EXPECT_EQ(expectations().size(), loadFiles);
}

} // namespace
