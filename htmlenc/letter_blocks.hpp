// The fast path of the conversion: blocks of input bytes that hold only
// ASCII and the two-byte Russian letters, nearly all of a Russian text.
#pragma once

#include <cstdint>
#include <span>

namespace htmlenc {

// A way of converting the input from p on, a block of 16 or 32 bytes at a
// time, as long as a whole block lies before stop and the run of ASCII bytes
// and letter sequences (D0 81, D0 90..BF, D1 80..8F, D1 91) goes on. Writes
// at most a block's size per block to out, which it advances, and returns
// where it stopped: at the start of a character, so the byte-by-byte
// conversion goes on from there.
using LetterBlockConverter = const std::uint8_t* (*)(const std::uint8_t* p, const std::uint8_t* stop,
                                                     char*& out);

// The ways this machine can run, the fastest first; without vector
// instructions only blocks of ASCII are moved. All of them for the tests.
std::span<const LetterBlockConverter> letterBlockConverters();

}  // namespace htmlenc
