#include "document/PictureRecord.h"

namespace {

constexpr Color inverted(Color c) { return Color{~c.value() & 0x00FFFFFFu}; }

} // namespace

void recordTurn(PictureRecord& record, int quarterTurns)
{
    record.quarterTurns = static_cast<unsigned short>(record.quarterTurns + quarterTurns);
}

// A mirror after a quarter turn is the turn after the mirror along the other axis, so after an
// odd number of quarter turns the other flag toggles.
void recordMirrorX(PictureRecord& record)
{
    if (record.quarterTurns % 2 == 0)
        record.mirroredX = !record.mirroredX;
    else
        record.mirroredY = !record.mirroredY;
}

void recordMirrorY(PictureRecord& record)
{
    if (record.quarterTurns % 2 == 0)
        record.mirroredY = !record.mirroredY;
    else
        record.mirroredX = !record.mirroredX;
}

// The negative of a recolouring is the recolouring of the negative with every colour inverted.
void recordNegative(PictureRecord& record)
{
    record.negated = !record.negated;
    MaskRecord& m = record.mask;
    if (!m.applied)
        return;
    m.key = inverted(m.key);
    m.inside = inverted(m.inside);
    m.outside = inverted(m.outside);
}

void recordMask(PictureRecord& record, Color transparent, Color mask)
{
    MaskRecord& m = record.mask;
    if (!m.applied) {
        m = {true, transparent, transparent, mask};
        return;
    }
    // The picture holds only the two colours of the earlier recolouring: each stays where it is
    // the transparent colour and takes the mask elsewhere.
    m.inside = m.inside == transparent ? transparent : mask;
    m.outside = m.outside == transparent ? transparent : mask;
}

void applyPictureOperation(PictureOperationState& state, const PictureOperationStep& step)
{
    switch (step.kind) {
    case PictureOperationStep::Negative:
        recordNegative(state.record);
        state.transparent = inverted(state.transparent);
        state.mask = inverted(state.mask);
        break;
    case PictureOperationStep::MirrorX:
        recordMirrorX(state.record);
        break;
    case PictureOperationStep::MirrorY:
        recordMirrorY(state.record);
        break;
    case PictureOperationStep::Turn:
        recordTurn(state.record, step.quarterTurns);
        break;
    case PictureOperationStep::Mask:
        state.mask = step.mask;
        recordMask(state.record, state.transparent, step.mask);
        break;
    }
}
