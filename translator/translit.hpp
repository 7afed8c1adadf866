// The 7-bit display transliteration: words of the working alphabet (the
// Cyrillic letters of code page 866) shown as ASCII on a windows-1256 page.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "platform/short_string.hpp"

namespace translator {

char translitChar(unsigned char b);

// translitChar of every byte, looked up instead of worked out per letter.
const std::array<char, 256>& translitTable();

template <std::size_t N>
platform::ShortString<N> translitString(const platform::ShortString<N>& s) {
  const std::array<char, 256>& table = translitTable();
  platform::ShortString<N> out;
  for (std::size_t i = 0; i < s.size(); ++i) out.push_back(table[s.byte(i)]);
  return out;
}

// Eight bytes at a time: a word line asks it of every word of the text.
inline bool hasHighByte(std::string_view s) {
  std::size_t i = 0;
  for (; i + 8 <= s.size(); i += 8) {
    std::uint64_t v;
    std::memcpy(&v, s.data() + i, sizeof v);
    if ((v & 0x8080808080808080ull) != 0) return true;
  }
  for (; i < s.size(); ++i) {
    if (static_cast<unsigned char>(s[i]) >= 128) return true;
  }
  return false;
}

template <std::size_t N>
bool hasHighByte(const platform::ShortString<N>& s) {
  return hasHighByte(s.view());
}

}  // namespace translator
