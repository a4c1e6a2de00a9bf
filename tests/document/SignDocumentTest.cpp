// The document's equality and the field groups the window copies by: every field of the table
// counts, and copying a group sets exactly its fields.
#include "document/SignDocument.h"
#include "document/SignFields.h"

#include <functional>

#include <gtest/gtest.h>

namespace {

// A value of the field unlike `v`, within the field's range.
FieldValue otherValue(const SignField& f, const FieldValue& v)
{
    switch (f.kind) {
    case FieldKind::Integer:
        return {v.number < f.maximum ? v.number + 1 : v.number - 1, {}};
    case FieldKind::Flag:
        return {v.number ? 0 : 1, {}};
    case FieldKind::Colour:
        return {static_cast<long long>(v.number ^ 0x102030), {}};
    case FieldKind::Text:
        return {0, v.text + QStringLiteral("ž")};
    case FieldKind::Choice:
        return {(v.number + 1) % f.choices().size(), {}};
    }
    return v;
}

bool sameValue(const FieldValue& a, const FieldValue& b) { return a.number == b.number && a.text == b.text; }

TEST(SignDocumentTest, EveryFieldAndThePictureCountInEquality)
{
    const SignDocument start;
    for (const SignField& f : signFields()) {
        if (f.kind == FieldKind::Choice && f.choices().size() < 2)
            continue; // one choice: no other value to tell apart
        SignDocument changed = start;
        f.set(changed, otherValue(f, f.get(start)));
        ASSERT_FALSE(sameValue(f.get(changed), f.get(start))) << f.key;
        EXPECT_FALSE(changed == start) << f.key;
        if (f.groups != 0) {
            EXPECT_TRUE(sameFields(changed, start, f.groups)) << f.key << ": its own groups are left out";
        }
    }
    SignDocument picture = start;
    picture.settings.picturePath = QStringLiteral("a.png");
    EXPECT_FALSE(picture == start);
    picture = start;
    picture.settings.pictureData = QByteArray("x");
    EXPECT_FALSE(picture == start);
    picture = start;
    recordMirrorX(picture.settings.record);
    EXPECT_FALSE(picture == start);
}

TEST(SignDocumentTest, CopyingAGroupSetsItsFieldsAndNoOther)
{
    const SignDocument start;
    SignDocument changed;
    for (const SignField& f : signFields())
        f.set(changed, otherValue(f, f.get(start)));
    // What a new sign keeps, what the settings keep between starts, what undo leaves as it stands.
    const struct {
        FieldGroup group;
        QStringList keys;
    } cases[] = {
        {ExportChoice,
         {"export.width", "export.height", "export.format", "export.quality", "export.widthMm", "export.heightMm"}},
        {Remembered, {"export.width", "export.height", "export.format", "export.quality"}},
        {OutsideUndo,
         {"pictureRebuiltWidth", "export.width",       "export.height",    "export.format",   "export.quality",
          "export.widthMm",      "export.heightMm",    "export.dpi",       "export.paper",    "export.landscape",
          "export.margin",       "export.fitPaper",    "export.cropMarks", "export.bleed",    "export.copies",
          "export.gap",          "export.svgOutlines", "export.distance",  "export.lighting", "export.roundToPaper"}},
    };
    for (const auto& c : cases) {
        SignDocument copy = start;
        copyFields(copy, changed, c.group);
        for (const SignField& f : signFields()) {
            const bool inGroup = c.keys.contains(QLatin1String(f.key));
            EXPECT_TRUE(sameValue(f.get(copy), f.get(inGroup ? changed : start)))
                << f.key << " in group " << c.group << ": " << (inGroup ? "copied" : "left");
        }
    }
}

} // namespace

namespace {

// A picture button's meaning, shared by the window and the tool: the colours go with a negative.
TEST(PictureOperationTest, ANegativeInvertsTheColoursAndAMaskKeysTheTransparentColourAsItIsThen)
{
    PictureOperationState state;
    state.transparent = makeColor(10, 200, 30);
    state.mask = makeColor(0, 0, 255);
    applyPictureOperation(state, {PictureOperationStep::Negative});
    EXPECT_EQ(state.transparent, makeColor(245, 55, 225));
    EXPECT_EQ(state.mask, makeColor(255, 255, 0));
    EXPECT_TRUE(state.record.negated);
    applyPictureOperation(state, {PictureOperationStep::Mask, 0, makeColor(1, 2, 3)});
    EXPECT_EQ(state.mask, makeColor(1, 2, 3));
    EXPECT_EQ(state.record.mask,
              (MaskRecord{true, makeColor(245, 55, 225), makeColor(245, 55, 225), makeColor(1, 2, 3)}));
    applyPictureOperation(state, {PictureOperationStep::Turn, 1});
    applyPictureOperation(state, {PictureOperationStep::MirrorX});
    EXPECT_EQ(state.record.quarterTurns, 1);
    EXPECT_TRUE(state.record.mirroredY) << "a mirror along x after a quarter turn is one along y of the picture";
    EXPECT_FALSE(state.record.mirroredX);
}

} // namespace

namespace {

SignPicture pictureNamed(const char* name, int size)
{
    SignPicture p;
    p.path = QString::fromLatin1(name);
    p.data = QByteArray(name);
    p.sizePercent = size;
    return p;
}

} // namespace

// The list of pictures: whichever one the window acts on, the sign is the same list in the same
// order; any difference in a later picture is a different sign.
TEST(SignDocumentTest, ThePicturesCountInTheirOrderWhicheverIsActive)
{
    SignDocument sign;
    const std::vector<SignPicture> three = {pictureNamed("a.png", 60), pictureNamed("b.png", 70),
                                            pictureNamed("c.png", 80)};
    setSignPictures(sign, three, 0);
    ASSERT_EQ(signPictureCount(sign.settings), 3);
    EXPECT_EQ(sign.settings.picturePath, QStringLiteral("a.png"));

    for (int active = 0; active < 3; ++active) {
        SignDocument acting = sign;
        setSignPictures(acting, signPictures(sign), active);
        EXPECT_EQ(acting.settings.activePicture, active);
        EXPECT_EQ(acting.settings.picturePath, three[static_cast<size_t>(active)].path) << active;
        EXPECT_EQ(acting.settings.pictureSizePercent, three[static_cast<size_t>(active)].sizePercent) << active;
        EXPECT_TRUE(acting == sign) << active;
        EXPECT_EQ(signPictures(acting), three) << active;
        EXPECT_EQ(withFirstPictureActive(acting).settings.picturePath, QStringLiteral("a.png"));
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(settingsOfPicture(acting.settings, i).picturePath, three[static_cast<size_t>(i)].path);

        // The same change to one picture, made with another active, is the same sign.
        SignDocument turned = acting;
        std::vector<SignPicture> list = signPictures(turned);
        recordTurn(list[2].record, 1);
        setSignPictures(turned, list, active);
        EXPECT_FALSE(turned == sign) << active;
        SignDocument turnedFirst = sign;
        setSignPictures(turnedFirst, list, 0);
        EXPECT_TRUE(turned == turnedFirst) << active;
    }

    // Order counts, and so does every part of a picture.
    SignDocument swapped = sign;
    setSignPictures(swapped, {three[1], three[0], three[2]}, 0);
    EXPECT_FALSE(swapped == sign);
    const std::vector<std::function<void(SignPicture&)>> changes = {
        [](SignPicture& p) { p.path = QStringLiteral("d.png"); },
        [](SignPicture& p) { p.data = QByteArray("d"); },
        [](SignPicture& p) { recordMirrorY(p.record); },
        [](SignPicture& p) { p.transparentColor = kBlack; },
        [](SignPicture& p) { p.blankKeyed = true; },
        [](SignPicture& p) { p.sizePercent = 150; },
    };
    for (size_t c = 0; c < changes.size(); ++c) {
        std::vector<SignPicture> list = three;
        changes[c](list[1]);
        SignDocument changed = sign;
        setSignPictures(changed, list, 0);
        EXPECT_FALSE(changed == sign) << c;
    }
    // Fewer pictures is another sign too.
    SignDocument two = sign;
    setSignPictures(two, {three[0], three[1]}, 1);
    EXPECT_FALSE(two == sign);
}
