/*
 * Maps characters to and from windows-1256 through one table of the code points for bytes 128 to
 * 255, from which the reverse lookup and the UTF-8 forms are both derived. A character going into
 * the code page is tried as a byte first, then in the fold table. Composing a letter with its sign
 * is a separate step that has to come before appending, which sees one character at a time.
 */
#include "gloss/windows1256.hpp"

#include <algorithm>
#include <array>

#include "gloss/windows1256_folds.hpp"

namespace gloss {
namespace {

// Indexed by byte minus 128: byte 0x80 is entry 0, U+20AC. Every entry is below 0x10000, so three
// UTF-8 bytes are enough for each.
constexpr std::array<char32_t, 128> upperHalf = {
    0x20AC, 0x067E, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0679, 0x2039, 0x0152,
    0x0686, 0x0698, 0x0688, 0x06AF, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x06A9, 0x2122,
    0x0691, 0x203A, 0x0153, 0x200C, 0x200D, 0x06BA, 0x00A0, 0x060C, 0x00A2, 0x00A3, 0x00A4, 0x00A5, 0x00A6,
    0x00A7, 0x00A8, 0x00A9, 0x06BE, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x00AF, 0x00B0, 0x00B1, 0x00B2, 0x00B3,
    0x00B4, 0x00B5, 0x00B6, 0x00B7, 0x00B8, 0x00B9, 0x061B, 0x00BB, 0x00BC, 0x00BD, 0x00BE, 0x061F, 0x06C1,
    0x0621, 0x0622, 0x0623, 0x0624, 0x0625, 0x0626, 0x0627, 0x0628, 0x0629, 0x062A, 0x062B, 0x062C, 0x062D,
    0x062E, 0x062F, 0x0630, 0x0631, 0x0632, 0x0633, 0x0634, 0x0635, 0x0636, 0x00D7, 0x0637, 0x0638, 0x0639,
    0x063A, 0x0640, 0x0641, 0x0642, 0x0643, 0x00E0, 0x0644, 0x00E2, 0x0645, 0x0646, 0x0647, 0x0648, 0x00E7,
    0x00E8, 0x00E9, 0x00EA, 0x00EB, 0x0649, 0x064A, 0x00EE, 0x00EF, 0x064B, 0x064C, 0x064D, 0x064E, 0x00F4,
    0x064F, 0x0650, 0x00F7, 0x0651, 0x00F9, 0x0652, 0x00FB, 0x00FC, 0x200E, 0x200F, 0x06D2,
};

// The byte of a character windows-1256 has, or 0.
unsigned char byteOf(char32_t c) {
  if (c < 128) return static_cast<unsigned char>(c);
  // Built once: the inverse of the upper half.
  static const auto inverse = [] {
    std::array<std::pair<char32_t, unsigned char>, 128> pairs{};
    for (std::size_t i = 0; i < upperHalf.size(); ++i) {
      pairs[i] = {upperHalf[i], static_cast<unsigned char>(128 + i)};
    }
    // The table is in byte order, not code point order, and the binary search below needs the
    // latter.
    std::sort(pairs.begin(), pairs.end());
    return pairs;
  }();
  // The 0 sorts before every stored byte, all being 128 or more, so the search lands on the entry
  // for c itself if there is one.
  const auto it = std::lower_bound(inverse.begin(), inverse.end(), std::pair<char32_t, unsigned char>{c, 0});
  return it != inverse.end() && it->first == c ? it->second : 0;
}

// Every byte's character in UTF-8, made once: a text in windows-1256 is
// shown a byte at a time.
struct Utf8Of1256 {
  std::array<std::array<char, 4>, 256> bytes{};
  std::array<unsigned char, 256> size{};
  constexpr Utf8Of1256() {
    for (std::size_t b = 0; b < 256; ++b) {
      const char32_t c = b < 128 ? static_cast<char32_t>(b) : upperHalf[b - 128];
      auto& out = bytes[b];
      if (c < 0x80) {
        out[0] = static_cast<char>(c);
        size[b] = 1;
      } else if (c < 0x800) {
        // U+067E becomes D9 BE: 0x067E >> 6 is 0x19, and its low six bits are 0x3E.
        out[0] = static_cast<char>(0xC0 | (c >> 6));
        out[1] = static_cast<char>(0x80 | (c & 0x3F));
        size[b] = 2;
      } else {
        // U+20AC becomes E2 82 AC: the top four bits are 2, the middle six 0x02, the low six 0x2C.
        out[0] = static_cast<char>(0xE0 | (c >> 12));
        out[1] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out[2] = static_cast<char>(0x80 | (c & 0x3F));
        size[b] = 3;
      }
    }
  }
};

constexpr Utf8Of1256 utf8Of1256;

}  // namespace

std::string_view windows1256Utf8(unsigned char byte) {
  return {utf8Of1256.bytes[byte].data(), utf8Of1256.size[byte]};
}

char32_t fromWindows1256(unsigned char byte) { return byte < 128 ? byte : upperHalf[byte - 128]; }

void appendWindows1256(char32_t c, std::string& out) {
  // byteOf returns 0 both for U+0000 and for a character it does not find; the test of c keeps a
  // real zero character as a zero byte.
  if (const unsigned char b = byteOf(c); b != 0 || c == 0) {
    out.push_back(static_cast<char>(b));
    return;
  }
  const Fold* end = windows1256Folds + windows1256FoldCount;
  // Relies on windows1256Folds being in ascending order of from.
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
