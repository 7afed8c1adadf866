#include "gloss/page/stem_letters.hpp"

#include "gloss/text/utf8.hpp"
#include "gloss/text/windows1256.hpp"

namespace gloss {

namespace {

// Lower is shown first. Windows-1256 puts Latin letters among the Arabic
// ones (ë at 0xEB before ي at 0xED), so a byte counts as an Arabic letter
// by its character, not by its place.
int preference(unsigned char b) {
  if (b >= 0xC2 && b <= 0xC6) return 2;
  const char32_t c = fromWindows1256(b);
  if (c >= 0x0621 && c <= 0x064A) return 0;
  return 1;
}

}  // namespace

StemLetters::StemLetters(const translator::CodeTable& codeTable) {
  std::array<int, 256> from{};
  from.fill(-1);
  for (int b = 0; b < 256; ++b) {
    const unsigned char coded = codeTable[static_cast<std::size_t>(b)];
    const int known = from[coded];
    if (known < 0 ||
        preference(static_cast<unsigned char>(b)) < preference(static_cast<unsigned char>(known)))
      from[coded] = b;
  }
  for (std::size_t c = 0; c < letters_.size(); ++c) {
    const int b = from[c] >= 0 ? from[c] : static_cast<int>(c);
    appendUtf8(fromWindows1256(static_cast<unsigned char>(b)), letters_[c]);
  }
}

std::string StemLetters::word(std::string_view coded) const {
  std::string out;
  for (const char c : coded) out += letters_[static_cast<unsigned char>(c)];
  return out;
}

}  // namespace gloss
