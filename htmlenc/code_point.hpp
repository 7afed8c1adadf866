// What a decoded code point becomes in the code page 866 output.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace htmlenc {

// The code page 866 bytes of U+0410 to U+044F, in order.
inline constexpr std::array<std::uint8_t, 64> cyrillicTable = [] {
  std::array<std::uint8_t, 64> t{};
  for (int i = 0; i < 48; ++i) t[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(0x80 + i);
  for (int i = 48; i < 64; ++i) t[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(0xE0 + i - 48);
  return t;
}();

// Room the caller leaves at out for writeCodePoint: "&#65535;" and then some.
inline constexpr std::size_t maxCodePointOutput = 8;

// What a value of a two-byte sequence becomes, with its length in the last
// byte, so that one fixed-size copy writes it.
struct Spelling {
  std::array<char, 7> bytes{};
  std::uint8_t size = 0;
};
static_assert(sizeof(Spelling) == maxCodePointOutput);

// Every value a two-byte sequence can carry (11 bits), spelt out beforehand:
// that covers the Russian letters, which are nearly all of a typical input.
inline constexpr std::size_t twoByteRange = 0x800;
extern const std::array<Spelling, twoByteRange> twoByteSpellings;

// writeCodePoint for the values of three-byte sequences.
std::size_t spellLongCodePoint(std::uint16_t v, char* out);

// Writes what v becomes (a letter's byte, plain ASCII punctuation, "&nbsp;"
// or a numeric character reference) to out, which has room for
// maxCodePointOutput bytes, and returns how many bytes it is. Bytes past that
// count may be overwritten.
inline std::size_t writeCodePoint(std::uint16_t v, char* out) {
  if (v < twoByteRange) {
    // The size byte lands past the count, in the room.
    std::memcpy(out, &twoByteSpellings[v], sizeof(Spelling));
    return twoByteSpellings[v].size;
  }
  return spellLongCodePoint(v, out);
}

}  // namespace htmlenc
