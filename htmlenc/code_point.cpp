/*
 * Spells a code point as its code page 866 output. One constexpr function does the work for both
 * ranges: run at compile time it fills the table for values below twoByteRange, and at run time it
 * serves the longer ones.
 */
#include "htmlenc/code_point.hpp"

namespace htmlenc {
namespace {

constexpr std::size_t copyText(const char* s, char* out) {
  std::size_t n = 0;
  for (; s[n] != '\0'; ++n) out[n] = s[n];
  return n;
}

constexpr std::size_t spellCodePoint(std::uint16_t v, char* out) {
  if (v >= 0x0410 && v <= 0x044F) {
    // U+0430 is entry 0x20, byte 0xA0.
    out[0] = static_cast<char>(cyrillicTable[v - 0x0410u]);
    return 1;
  }
  switch (v) {
    case 0x0401:
      out[0] = static_cast<char>(0xF0);
      return 1;
    case 0x0451:
      out[0] = static_cast<char>(0xF1);
      return 1;
    case 0x2013:
    case 0x2014:
      return copyText("-", out);
    case 0x00AB:
    case 0x00BB:
    case 0x201C:
    case 0x201D:
      return copyText("\"", out);
    case 0x2026:
      return copyText("...", out);
    case 0x00A0:
      return copyText("&nbsp;", out);
    default:
      break;
  }
  std::array<char, 5> digits{};
  std::size_t count = 0;
  unsigned rest = v;
  // The digits come lowest first and are copied out in reverse. Testing at the end gives the value
  // 0 its one digit, "&#0;".
  do {
    digits[count++] = static_cast<char>('0' + rest % 10);
    rest /= 10;
  } while (rest != 0);
  std::size_t n = copyText("&#", out);
  while (count != 0) out[n++] = digits[--count];
  out[n++] = ';';
  return n;
}

}  // namespace

// The longest spelling here is "&#2047;", exactly the seven bytes a Spelling holds.
constexpr std::array<Spelling, twoByteRange> twoByteSpellings = [] {
  std::array<Spelling, twoByteRange> t{};
  for (std::size_t v = 0; v < twoByteRange; ++v) {
    std::array<char, maxCodePointOutput> buf{};
    const std::size_t n = spellCodePoint(static_cast<std::uint16_t>(v), buf.data());
    for (std::size_t i = 0; i < n; ++i) t[v].bytes[i] = buf[i];
    t[v].size = static_cast<std::uint8_t>(n);
  }
  return t;
}();

std::size_t spellLongCodePoint(std::uint16_t v, char* out) { return spellCodePoint(v, out); }

}  // namespace htmlenc
