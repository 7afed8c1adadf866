#include "translator/translit.hpp"

namespace translator {

namespace {

// One row per run of Cyrillic letters in code page 866: 0x80, 0x90, 0xA0, 0xE0.
constexpr char cyrillicRows[4][17] = {
    "ABWGDEVZIJKLMNOP",
    "RSTUFHC~{}\"YX|:Q",
    "abwgdevzijklmnop",
    "rstufhc`[]'yx\\;q",
};

}  // namespace

char translitChar(unsigned char b) {
  if (b < 0x80) return static_cast<char>(b);
  if (b < 0xB0) return cyrillicRows[(b - 0x80) >> 4][b & 0x0F];
  if (b >= 0xE0 && b <= 0xEF) return cyrillicRows[3][b & 0x0F];
  return '?';
}

const std::array<char, 256>& translitTable() {
  static const std::array<char, 256> table = [] {
    std::array<char, 256> t{};
    for (std::size_t b = 0; b < t.size(); ++b) t[b] = translitChar(static_cast<unsigned char>(b));
    return t;
  }();
  return table;
}

}  // namespace translator
