#include "pictures/DecodeProgress.h"

namespace {

thread_local DecodeProgress* tCurrent = nullptr;

} // namespace

DecodeProgressScope::DecodeProgressScope(DecodeProgress* progress) : previous_(tCurrent) { tCurrent = progress; }

DecodeProgressScope::~DecodeProgressScope() { tCurrent = previous_; }

DecodeProgress* currentDecodeProgress() { return tCurrent; }
