#pragma once
// The Adler-32 sum of a zlib stream, as zlib's adler32() computes it, on the processor's vector
// instructions where it has them: a PNG's sum covers every filtered byte of the image, and zlib's
// own loop takes a byte at a time.

#include <cstddef>
#include <cstdint>

// The sum `adler` goes on to after `bytes`; 1 is the sum of nothing.
std::uint32_t adler32Of(std::uint32_t adler, const unsigned char* bytes, std::size_t size);
