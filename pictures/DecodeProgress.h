#pragma once
// A long decode that tells how far it is and can be stopped. Whoever waits for a picture on
// another thread puts a DecodeProgress in place for the decoding thread (DecodeProgressScope);
// the readers that take long on a large picture (JPEG, through libjpeg's progress monitor) report
// to it as they go and stop when it says so.

#include "pixels/Errors.h"

class DecodeProgress {
public:
    virtual ~DecodeProgress() = default;
    // `permille` (0 to 1000) of the decode is done. Called on the decoding thread; false stops
    // the decode, which then throws DecodeCancelled.
    virtual bool advanced(int permille) = 0;
};

// The decode was stopped by its DecodeProgress; nothing was read.
class DecodeCancelled : public PictureReadError {
public:
    DecodeCancelled() : PictureReadError(QStringLiteral("Načítání obrázku bylo zrušeno.")) {}
};

// While one lives, decodes on this thread report to `progress`.
class DecodeProgressScope {
public:
    explicit DecodeProgressScope(DecodeProgress* progress);
    ~DecodeProgressScope();
    DecodeProgressScope(const DecodeProgressScope&) = delete;
    DecodeProgressScope& operator=(const DecodeProgressScope&) = delete;

private:
    DecodeProgress* previous_;
};

// The progress decodes on this thread report to, or none.
DecodeProgress* currentDecodeProgress();
