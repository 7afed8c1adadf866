/*
 * Converts between windows-1256 bytes and Unicode in both directions. Towards Unicode it is a
 * table lookup; the way back tries the code page's own byte first, then the fold table, and last a
 * blank. Both steps of the way back search by halves, so both tables must be in code point order:
 * the inverse is sorted on first use, the fold table has to come sorted.
 */
#include "gloss/text/windows1256.hpp"

#include <algorithm>
#include <array>

#include "gloss/text/windows1256_folds.hpp"

namespace gloss {
namespace {

// The byte of a character windows-1256 has, or 0.
unsigned char byteOf(char32_t c) {
  if (c < 128) return static_cast<unsigned char>(c);
  // Built once: the inverse of the upper half.
  static const auto inverse = [] {
    std::array<std::pair<char32_t, unsigned char>, 128> pairs{};
    for (std::size_t i = 0; i < windows1256_detail::upperHalf.size(); ++i) {
      pairs[i] = {windows1256_detail::upperHalf[i], static_cast<unsigned char>(128 + i)};
    }
    std::sort(pairs.begin(), pairs.end());
    return pairs;
  }();
  // The 0 sorts below every stored byte (128 to 255), so the search stops at the pair of c itself
  // when there is one: U+060C lands on the pair with byte 0xA1.
  const auto it = std::lower_bound(inverse.begin(), inverse.end(), std::pair<char32_t, unsigned char>{c, 0});
  return it != inverse.end() && it->first == c ? it->second : 0;
}

}  // namespace

char32_t fromWindows1256(unsigned char byte) {
  return byte < 128 ? byte : windows1256_detail::upperHalf[byte - 128];
}

std::string utf8FromWindows1256(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() * 2);
  for (const char c : bytes) out.append(windows1256Utf8(static_cast<unsigned char>(c)));
  return out;
}

void appendWindows1256(char32_t c, std::string& out) {
  // byteOf gives 0 both for U+0000 and for a character the page lacks, so c itself has to tell
  // them apart.
  if (const unsigned char b = byteOf(c); b != 0 || c == 0) {
    out.push_back(static_cast<char>(b));
    return;
  }
  const Fold* end = windows1256Folds + windows1256FoldCount;
  const Fold* it =
      std::lower_bound(windows1256Folds, end, c, [](const Fold& f, char32_t x) { return f.from < x; });
  if (it != end && it->from == c) {
    out.append(it->to);
    return;
  }
  out.push_back(' ');
}

char32_t composeWithSign(char32_t base, char32_t sign) {
  constexpr char32_t maddaAbove = 0x0653;
  constexpr char32_t hamzaAbove = 0x0654;
  constexpr char32_t hamzaBelow = 0x0655;
  constexpr char32_t alef = 0x0627;
  constexpr char32_t waw = 0x0648;
  constexpr char32_t yeh = 0x064A;
  constexpr char32_t alefMaksura = 0x0649;
  if (base == alef && sign == maddaAbove) return 0x0622;
  if (base == alef && sign == hamzaAbove) return 0x0623;
  if (base == alef && sign == hamzaBelow) return 0x0625;
  if (base == waw && sign == hamzaAbove) return 0x0624;
  if ((base == yeh || base == alefMaksura) && sign == hamzaAbove) return 0x0626;
  return 0;
}

}  // namespace gloss
