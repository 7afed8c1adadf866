#include "translator/translit.hpp"

namespace translator {

namespace {

// One row per run of Cyrillic letters in code page 866: 0x80, 0x90, 0xA0, 0xE0.
constexpr char translitTable[4][17] = {
    "ABWGDEVZIJKLMNOP",
    "RSTUFHC~{}\"YX|:Q",
    "abwgdevzijklmnop",
    "rstufhc`[]'yx\\;q",
};

}  // namespace

char translitChar(unsigned char b) {
  if (b < 0x80) return static_cast<char>(b);
  if (b < 0xB0) return translitTable[(b - 0x80) >> 4][b & 0x0F];
  if (b >= 0xE0 && b <= 0xEF) return translitTable[3][b & 0x0F];
  return '?';
}

}  // namespace translator
