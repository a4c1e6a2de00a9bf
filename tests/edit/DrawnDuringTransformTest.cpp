// The window may draw the picture while a transform lets it run. The scaled copy it keeps of
// the half-done picture must never be drawn again for the finished one.

#include "PictureFixtures.h"
#include "edit/Mask.h"
#include "edit/Transforms.h"
#include "pixels/Canvas.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

constexpr int kSide = 24; // the preview's copy: smaller than the picture, so it is scaled and kept

// The window's part: the first time the transform lets it run, it draws the picture.
class DrawingOnce : public RecordingProgress {
public:
    DrawingOnce(const std::unique_ptr<Bitmap>& picture, Bitmap& target) : picture_(picture), target_(target) {}
    void keepAlive() override
    {
        RecordingProgress::keepAlive();
        if (drawn_)
            return;
        target_.canvas().stretchDraw({0, 0, kSide, kSide}, *picture_);
        drawn_ = true;
    }
    bool drawn() const { return drawn_; }

private:
    const std::unique_ptr<Bitmap>& picture_;
    Bitmap& target_;
    bool drawn_ = false;
};

// The picture drawn by a bitmap that has never been drawn before, so no copy of it is kept.
std::unique_ptr<Bitmap> drawnFresh(const Bitmap& picture)
{
    Bitmap copy;
    copy.adopt(picture.image().copy());
    copy.setTransparent(picture.transparent());
    copy.setTransparentColor(picture.transparentColor());
    auto out = std::make_unique<Bitmap>(kSide, kSide);
    out->canvas().stretchDraw({0, 0, kSide, kSide}, copy);
    return out;
}

} // namespace

TEST(DrawnDuringTransform, TheFinishedPictureIsDrawnNotTheHalfDoneCopy)
{
    // The work that lets the window run between rows.
    struct Work {
        const char* name;
        std::function<void(std::unique_ptr<Bitmap>&, PixelProgress*)> run;
    };
    const Work works[] = {
        {"negative", [](std::unique_ptr<Bitmap>& p, PixelProgress* progress) { NegatePicture(p, progress); }},
        {"mask", [](std::unique_ptr<Bitmap>& p,
                    PixelProgress* progress) { MaskPicture(*p, tagOf(5, 5), Color{0x0000FF}, progress); }},
    };
    for (const Work& work : works) {
        for (const bool keyed : {false, true}) {
            SCOPED_TRACE(std::string(work.name) + (keyed ? ", keyed" : ", not keyed"));
            auto picture = taggedPicture(96, 80);
            picture->setTransparent(keyed);
            picture->setTransparentColor(tagOf(5, 5));
            Bitmap during(kSide, kSide);
            DrawingOnce window(picture, during);
            work.run(picture, &window);
            ASSERT_TRUE(window.drawn()) << "the work let the window run";
            // The half-done picture drew differently, or the test would show nothing.
            ASSERT_FALSE(samePixels(during, *drawnFresh(*picture)));

            Bitmap after(kSide, kSide);
            after.canvas().stretchDraw({0, 0, kSide, kSide}, *picture);
            EXPECT_TRUE(samePixels(after, *drawnFresh(*picture)));
        }
    }
}
