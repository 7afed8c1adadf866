// What a decoded code point becomes in the code page 866 output.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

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

// Writes what v becomes (a letter's byte, plain ASCII punctuation, "&nbsp;"
// or a numeric character reference) to out, which has room for
// maxCodePointOutput bytes, and returns how many bytes it is. Bytes past that
// count may be overwritten.
std::size_t writeCodePoint(std::uint16_t v, char* out);

}  // namespace htmlenc
