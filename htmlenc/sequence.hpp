// Decoding of the two- and three-byte sequences of the input.
#pragma once

#include <cstdint>

namespace htmlenc {

// How many bytes a sequence with lead byte b (128 to 255) has: 2 or 3, or 0
// for a continuation byte and 10 for the lead of a four-byte or longer form,
// neither of which the encoder decodes.
constexpr int seqLength(std::uint8_t b) {
  if ((b & 0xC0) != 0xC0) return 0;
  if ((b & 0xE0) == 0xC0) return 2;
  if ((b & 0xF0) == 0xE0) return 3;
  return 10;
}

// The code point of the n-byte sequence seq[0..n) (n is 2 or 3; seq[0] is the
// lead byte). The further bytes are taken as they come: only their low six
// bits count, so neither stray leads nor overlong forms are rejected.
constexpr std::int32_t l_iz_arrb(int n, const std::uint8_t* seq) {
  std::int32_t v = seq[0] & (n == 2 ? 0x1F : 0x0F);
  for (int k = 1; k < n; ++k) v = (v << 6) | (seq[k] & 0x3F);
  return v;
}

}  // namespace htmlenc
