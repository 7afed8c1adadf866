// The fast path of the conversion: blocks of 16 input bytes that hold only
// ASCII and the two-byte Russian letters, nearly all of a Russian text.
#pragma once

#include <cstddef>
#include <cstdint>

namespace htmlenc {

inline constexpr std::size_t letterBlockSize = 16;

// Converts blocks from p on, while a whole block lies before stop and holds
// only ASCII bytes and the sequences D0 81, D0 90..BF, D1 80..8F, D1 91 (a
// lead in the block's last byte waits for the next block). Writes at most 16
// bytes per block to out, which it advances, and returns where it stopped:
// always at the start of a character, so the byte-by-byte conversion goes on
// from there. Without the vector instructions it needs, it moves only blocks
// of ASCII.
const std::uint8_t* convertLetterBlocks(const std::uint8_t* p, const std::uint8_t* stop, char*& out);

}  // namespace htmlenc
