#include "PictureFixtures.h"
#include "edit/Mask.h"
#include "edit/PictureRecord.h"
#include "edit/Transforms.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

using Transform = void (*)(std::unique_ptr<Bitmap>&, PixelProgress*);

struct Size {
    int w;
    int h;
};

// Odd and even sizes, single rows and columns, and sizes that cross the blocks and strips the
// loops work in (4 x 4 blocks, 16 columns and 256 rows in the turns, 64 x 64 tiles when a square
// is turned in its own memory, 1024 columns in the others), and a picture large enough to be
// shared out over the cores.
const std::vector<Size> kSizes{{1, 1},   {1, 7},   {7, 1},    {3, 2},    {2, 3},      {5, 3},    {4, 4},
                               {5, 5},   {6, 5},   {8, 12},   {37, 37},  {130, 130},  {130, 67}, {67, 130},
                               {9, 261}, {261, 9}, {1030, 3}, {1029, 4}, {1031, 1029}};

std::string sizeName(Size s) { return std::to_string(s.w) + "x" + std::to_string(s.h); }

// Where each operation puts the old pixel (x, y) of a W x H picture.
struct Move {
    const char* name;
    Transform run;
    bool swapsSize;
    std::function<std::pair<int, int>(int x, int y, int w, int h)> to;
};

const std::vector<Move> kMoves{
    {"mirror x", MirrorPictureX, false,
     [](int x, int y, int w, int) {
         return std::pair{w - 1 - x, y};
     }},
    {"mirror y", MirrorPictureY, false,
     [](int x, int y, int, int h) {
         return std::pair{x, h - 1 - y};
     }},
    {"turn 90", RotatePicture90, true,
     [](int x, int y, int w, int) {
         return std::pair{y, w - 1 - x};
     }},
    {"turn 180", RotatePicture180, false,
     [](int x, int y, int w, int h) {
         return std::pair{w - 1 - x, h - 1 - y};
     }},
    {"turn 270", RotatePicture270, true,
     [](int x, int y, int, int h) {
         return std::pair{h - 1 - y, x};
     }},
};

} // namespace

TEST(InvertColor, ChannelsBecomeTheirComplement)
{
    EXPECT_EQ(InvertColor(Color{0x00408040u}), Color{0x00BF7FBFu});
    EXPECT_EQ(InvertColor(kWhite), kBlack);
    EXPECT_EQ(InvertColor(kBlack), kWhite);
    EXPECT_EQ(InvertColor(Color{0x00123456u}), Color{0x00EDCBA9u});
    // A stray top byte does not survive.
    EXPECT_EQ(InvertColor(Color{0xFF000000u}), kWhite);
    EXPECT_EQ(InvertColor(InvertColor(Color{0x00A1B2C3u})), Color{0x00A1B2C3u});
}

TEST(Transforms, EveryPixelLandsWhereTheTablePutsIt)
{
    for (const Size s : kSizes) {
        for (const Move& m : kMoves) {
            SCOPED_TRACE(std::string(m.name) + " of " + sizeName(s));
            auto picture = taggedPicture(s.w, s.h);
            m.run(picture, nullptr);

            auto expected = m.swapsSize ? std::make_unique<Bitmap>(s.h, s.w) : std::make_unique<Bitmap>(s.w, s.h);
            for (int y = 0; y < s.h; ++y)
                for (int x = 0; x < s.w; ++x) {
                    const auto [nx, ny] = m.to(x, y, s.w, s.h);
                    expected->setPixel(nx, ny, tagOf(x, y));
                }
            EXPECT_TRUE(samePixels(*picture, *expected));
        }
    }
}

TEST(Transforms, NegativeInvertsEveryPixel)
{
    for (const Size s : kSizes) {
        SCOPED_TRACE(sizeName(s));
        auto picture = taggedPicture(s.w, s.h);
        NegatePicture(picture, nullptr);
        Bitmap expected(s.w, s.h);
        for (int y = 0; y < s.h; ++y)
            for (int x = 0; x < s.w; ++x)
                expected.setPixel(x, y, Color{0x00FFFFFFu - tagOf(x, y).value()});
        EXPECT_TRUE(samePixels(*picture, expected));
    }
}

TEST(Transforms, InversesAndCompositionsGiveTheExpectedPicture)
{
    struct Law {
        const char* name;
        std::vector<Transform> steps;
        Transform same; // nullptr: the picture comes back unchanged
    };
    const std::vector<Law> laws{
        {"negative twice", {NegatePicture, NegatePicture}, nullptr},
        {"mirror x twice", {MirrorPictureX, MirrorPictureX}, nullptr},
        {"mirror y twice", {MirrorPictureY, MirrorPictureY}, nullptr},
        {"turn 180 twice", {RotatePicture180, RotatePicture180}, nullptr},
        {"turn 90 then 270", {RotatePicture90, RotatePicture270}, nullptr},
        {"turn 270 then 90", {RotatePicture270, RotatePicture90}, nullptr},
        {"turn 90 four times", {RotatePicture90, RotatePicture90, RotatePicture90, RotatePicture90}, nullptr},
        {"turn 90 twice", {RotatePicture90, RotatePicture90}, RotatePicture180},
        {"turn 270 twice", {RotatePicture270, RotatePicture270}, RotatePicture180},
        {"mirror x then y", {MirrorPictureX, MirrorPictureY}, RotatePicture180},
    };
    for (const Size s : kSizes) {
        for (const Law& law : laws) {
            SCOPED_TRACE(std::string(law.name) + " on " + sizeName(s));
            auto picture = taggedPicture(s.w, s.h);
            for (Transform step : law.steps)
                step(picture, nullptr);
            auto expected = taggedPicture(s.w, s.h);
            if (law.same)
                law.same(expected, nullptr);
            EXPECT_TRUE(samePixels(*picture, *expected));
        }
    }
}

// Big enough for the turned picture's own memory mapping; it must read, write and free like any.
TEST(Transforms, LargeQuarterTurns)
{
    const int w = 1031;
    const int h = 1029;
    auto picture = taggedPicture(w, h);
    RotatePicture90(picture);
    ASSERT_EQ(picture->width(), h);
    ASSERT_EQ(picture->height(), w);
    for (const auto& [x, y] :
         std::vector<std::pair<int, int>>{{0, 0}, {w - 1, 0}, {0, h - 1}, {w - 1, h - 1}, {517, 300}})
        EXPECT_EQ(picture->pixel(y, w - 1 - x), tagOf(x, y)) << x << ", " << y;

    MirrorPictureX(picture); // writes through the rows of the new memory
    MirrorPictureX(picture);
    RotatePicture270(picture); // frees the first turned picture
    EXPECT_TRUE(samePixels(*picture, *taggedPicture(w, h)));
    picture->setSize(10, 10);
    EXPECT_EQ(picture->pixel(9, 9), tagOf(9, 9));
}

TEST(Transforms, PixelExamples)
{
    // 3 wide, 2 high, turned by 90: 2 wide, 3 high.
    auto picture = taggedPicture(3, 2);
    RotatePicture90(picture);
    ASSERT_EQ(picture->width(), 2);
    ASSERT_EQ(picture->height(), 3);
    EXPECT_EQ(picture->pixel(0, 0), tagOf(2, 0)); // old top right is the new top left
    EXPECT_EQ(picture->pixel(1, 2), tagOf(0, 1)); // old bottom left is the new bottom right

    picture = taggedPicture(3, 2);
    RotatePicture270(picture);
    ASSERT_EQ(picture->width(), 2);
    ASSERT_EQ(picture->height(), 3);
    EXPECT_EQ(picture->pixel(1, 0), tagOf(0, 0)); // old top left is the new top right

    // 5 wide mirrored along x: column 2 stays, 0 and 4, 1 and 3 swap.
    picture = taggedPicture(5, 2);
    MirrorPictureX(picture);
    for (int y = 0; y < 2; ++y) {
        EXPECT_EQ(picture->pixel(2, y), tagOf(2, y));
        EXPECT_EQ(picture->pixel(0, y), tagOf(4, y));
        EXPECT_EQ(picture->pixel(4, y), tagOf(0, y));
        EXPECT_EQ(picture->pixel(1, y), tagOf(3, y));
        EXPECT_EQ(picture->pixel(3, y), tagOf(1, y));
    }

    // 3 high mirrored along y: row 1 stays.
    picture = taggedPicture(4, 3);
    MirrorPictureY(picture);
    for (int x = 0; x < 4; ++x) {
        EXPECT_EQ(picture->pixel(x, 1), tagOf(x, 1));
        EXPECT_EQ(picture->pixel(x, 0), tagOf(x, 2));
    }

    // Odd height turned by 180: the middle row is reversed too.
    picture = taggedPicture(4, 3);
    RotatePicture180(picture);
    for (int x = 0; x < 4; ++x)
        EXPECT_EQ(picture->pixel(x, 1), tagOf(3 - x, 1));
}

TEST(Transforms, EmptyPictures)
{
    for (const Size s : std::vector<Size>{{0, 5}, {5, 0}, {0, 0}}) {
        SCOPED_TRACE(sizeName(s));
        for (Transform inPlace : {NegatePicture, MirrorPictureX, MirrorPictureY, RotatePicture180}) {
            auto picture = std::make_unique<Bitmap>(s.w, s.h);
            const Bitmap* before = picture.get();
            RecordingProgress progress;
            inPlace(picture, &progress);
            EXPECT_EQ(picture.get(), before);
            EXPECT_EQ(picture->width(), s.w);
            EXPECT_EQ(picture->height(), s.h);
            EXPECT_EQ(progress.calls.back(), "end");
        }
        for (Transform turn : {RotatePicture90, RotatePicture270}) {
            auto picture = std::make_unique<Bitmap>(s.w, s.h);
            RecordingProgress progress;
            turn(picture, &progress);
            EXPECT_EQ(picture->width(), s.h);
            EXPECT_EQ(picture->height(), s.w);
            EXPECT_TRUE(picture->isEmpty());
            EXPECT_EQ(progress.calls.back(), "end");
        }
    }
}

TEST(Transforms, QuarterTurnsMakeANewBitmapWithoutItsSettings)
{
    for (Transform turn : {RotatePicture90, RotatePicture270}) {
        for (const Size s : std::vector<Size>{{3, 2}, {3, 3}}) {
            auto picture = taggedPicture(s.w, s.h);
            picture->setTransparent(true);
            picture->setTransparentColor(Color{0x000000FFu});
            const Bitmap* before = picture.get();
            turn(picture, nullptr);
            EXPECT_NE(picture.get(), before) << sizeName(s);
            EXPECT_FALSE(picture->transparent()) << sizeName(s);
        }
    }
    // The half turn works in place and keeps them.
    auto picture = taggedPicture(3, 2);
    picture->setTransparent(true);
    const Bitmap* before = picture.get();
    RotatePicture180(picture);
    EXPECT_EQ(picture.get(), before);
    EXPECT_TRUE(picture->transparent());
}

TEST(Transforms, ProgressReportsEveryLineOfTheOuterPass)
{
    struct Expect {
        Transform run;
        const char* caption;
        bool byColumns;
        bool keepsAlive;
    };
    const std::vector<Expect> table{
        {NegatePicture, "Negativ", false, true},           {MirrorPictureX, "Zrcadlení po x", false, false},
        {MirrorPictureY, "Zrcadlení po y", true, false},   {RotatePicture90, "Otočení o 90°", false, false},
        {RotatePicture180, "Otočení o 180°", true, false}, {RotatePicture270, "Otočení o 270°", false, false},
    };
    for (const Size s : std::vector<Size>{{3, 2}, {1030, 3}, {67, 130}, {130, 130}, {1031, 1029}}) {
        for (const Expect& e : table) {
            SCOPED_TRACE(std::string(e.caption) + " of " + sizeName(s));
            auto picture = taggedPicture(s.w, s.h);
            RecordingProgress progress;
            e.run(picture, &progress);

            const int lines = e.byColumns ? s.w : s.h;
            std::vector<std::string> expected{"begin " + std::string(e.caption) + " " + std::to_string(lines)};
            for (int i = 0; i < lines; ++i)
                expected.push_back("line " + std::to_string(i));
            expected.push_back("end");

            std::vector<std::string> withoutAlive;
            std::copy_if(progress.calls.begin(), progress.calls.end(), std::back_inserter(withoutAlive),
                         [](const std::string& c) { return c != "alive"; });
            EXPECT_EQ(withoutAlive, expected);

            // The negative gives the window a chance at least once per row; the others never.
            int alive = 0;
            int longestWithout = 0;
            int run = 0;
            for (const std::string& c : progress.calls) {
                if (c == "alive") {
                    ++alive;
                    run = 0;
                } else if (c.rfind("line", 0) == 0) {
                    longestWithout = std::max(longestWithout, ++run);
                }
            }
            if (e.keepsAlive) {
                EXPECT_GE(alive, s.h);
                EXPECT_LE(longestWithout, 1);
            } else {
                EXPECT_EQ(alive, 0);
            }
        }
    }
}

// Should a click reach the picture while the negative lets the window run, the negative must not
// go on writing past the pixels of a picture that has shrunk meanwhile.
TEST(Transforms, NegativeStopsWhenThePictureChangesUnderIt)
{
    auto picture = taggedPicture(4, 4);
    Shrinking progress(*picture);
    NegatePicture(picture, &progress);

    // Row 0 was done before the change; row 1 is left alone.
    EXPECT_EQ(picture->pixel(0, 0), Color{0x00FFFFFFu - tagOf(0, 0).value()});
    EXPECT_EQ(picture->pixel(1, 0), Color{0x00FFFFFFu - tagOf(1, 0).value()});
    EXPECT_EQ(picture->pixel(0, 1), tagOf(0, 1));
    EXPECT_EQ(picture->pixel(1, 1), tagOf(1, 1));
    EXPECT_EQ(progress.calls.back(), "end");
}

TEST(ReplayPictureRecord, RepeatsInTheFixedOrder)
{
    struct Case {
        PictureRecord record;
        std::vector<std::string> captions;
    };
    const std::vector<Case> table{
        {{}, {}},
        {{true, false, false, 0, {}}, {"Negativ"}},
        {{false, true, true, 2, {}}, {"Zrcadlení po x", "Zrcadlení po y", "Otočení o 180°"}},
        {{true, false, true, 9, {}}, {"Negativ", "Zrcadlení po y", "Otočení o 90°"}},
        {{false, true, false, 65535, {}}, {"Zrcadlení po x", "Otočení o 270°"}},
        {{true, true, true, 4, {}}, {"Negativ", "Zrcadlení po x", "Zrcadlení po y"}},
    };
    for (const Case& c : table) {
        auto picture = taggedPicture(5, 3);
        RecordingProgress progress;
        ReplayPictureRecord(picture, c.record, &progress);
        std::vector<std::string> captions;
        for (const std::string& call : progress.calls)
            if (call.rfind("begin ", 0) == 0)
                captions.push_back(call.substr(6, call.rfind(' ') - 6));
        EXPECT_EQ(captions, c.captions) << "quarter turns " << c.record.quarterTurns;
    }
}

TEST(PictureRecord, ReplayGivesThePictureOfAnySequenceOfOperations)
{
    // Random sequences of up to ten operations, in any order, done on a picture as the window's
    // buttons do them; the record replayed on the untouched picture must give the same pixels.
    // Masks take a transparent colour that the picture holds (or not), as a user could pick it.
    std::mt19937 random(20261216);
    for (int run = 0; run < 400; ++run) {
        auto done = taggedPicture(5, 3);
        PictureRecord record;
        Color transparent = kWhite;
        std::string steps;
        const int count = std::uniform_int_distribution<int>(1, 10)(random);
        for (int i = 0; i < count; ++i) {
            switch (std::uniform_int_distribution<int>(0, 6)(random)) {
            case 0:
                NegatePicture(done);
                recordNegative(record);
                transparent = InvertColor(transparent);
                steps += " negative";
                break;
            case 1:
                MirrorPictureX(done);
                recordMirrorX(record);
                steps += " mirror-x";
                break;
            case 2:
                MirrorPictureY(done);
                recordMirrorY(record);
                steps += " mirror-y";
                break;
            case 3:
                RotatePicture90(done);
                recordTurn(record, 1);
                steps += " turn-90";
                break;
            case 4:
                RotatePicture180(done);
                recordTurn(record, 2);
                steps += " turn-180";
                break;
            case 5:
                RotatePicture270(done);
                recordTurn(record, 3);
                steps += " turn-270";
                break;
            default: {
                // Half the time a colour of the picture becomes the transparent one first.
                if (random() % 2)
                    transparent = done->pixel(static_cast<int>(random() % static_cast<unsigned>(done->width())),
                                              static_cast<int>(random() % static_cast<unsigned>(done->height())));
                const Color mask{static_cast<std::uint32_t>(random() % 4) * 0x00404040u};
                if (mask == transparent)
                    break; // the window refuses it
                MaskPicture(*done, transparent, mask);
                recordMask(record, transparent, mask);
                steps += " mask";
                break;
            }
            }
        }
        auto replayed = taggedPicture(5, 3);
        ReplayPictureRecord(replayed, record);
        ASSERT_TRUE(samePixels(*replayed, *done)) << "after" << steps;
    }
}

TEST(PictureRecord, KeepsCountingTurnsAndNamesMirrorsInTheLoadedPicturesAxes)
{
    PictureRecord record;
    for (int quarters : {1, 2, 3, 3})
        recordTurn(record, quarters);
    EXPECT_EQ(record.quarterTurns, 9);
    // A mirror along x after a quarter turn is a mirror along y of the picture as loaded.
    recordMirrorX(record);
    EXPECT_FALSE(record.mirroredX);
    EXPECT_TRUE(record.mirroredY);
    recordTurn(record, 1);
    recordMirrorX(record);
    EXPECT_TRUE(record.mirroredX);
    EXPECT_EQ(record.quarterTurns, 10);
    // The counter wraps at 65536, which is a multiple of four.
    record.quarterTurns = 65535;
    recordTurn(record, 1);
    EXPECT_EQ(record.quarterTurns, 0);
}
