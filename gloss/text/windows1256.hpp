// The text as the analysis sees it: windows-1256, the code page of the code
// table and the rules. A UTF-8 text comes into it one character at a time;
// the page itself always shows the characters as they stand in the input.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace gloss {

// Unicode of the windows-1256 bytes 128 to 255.
char32_t fromWindows1256(unsigned char byte);

namespace windows1256_detail {

inline constexpr std::array<char32_t, 128> upperHalf = {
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

// Every byte's character in UTF-8, made when the program is built: a text
// in windows-1256 is shown a byte at a time.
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
        out[0] = static_cast<char>(0xC0 | (c >> 6));
        out[1] = static_cast<char>(0x80 | (c & 0x3F));
        size[b] = 2;
      } else {
        out[0] = static_cast<char>(0xE0 | (c >> 12));
        out[1] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out[2] = static_cast<char>(0x80 | (c & 0x3F));
        size[b] = 3;
      }
    }
  }
};

inline constexpr Utf8Of1256 utf8Of1256;

}  // namespace windows1256_detail

// The UTF-8 bytes of a windows-1256 byte's character (the byte itself below
// 128); four bytes can always be read from where they begin.
inline std::string_view windows1256Utf8(unsigned char byte) {
  return {windows1256_detail::utf8Of1256.bytes[byte].data(), windows1256_detail::utf8Of1256.size[byte]};
}

// The UTF-8 text of windows-1256 bytes.
std::string utf8FromWindows1256(std::string_view bytes);

// Appends the windows-1256 form of one character to out. A character the
// code page has is its byte. An Arabic letter it lacks folds to the nearest
// letter it has (alef wasla to alef, the presentation forms to their letters,
// the lam-alef ligatures to two letters); an Arabic mark it lacks is dropped.
// Any other character it lacks becomes a blank, which ends a word.
void appendWindows1256(char32_t c, std::string& out);

// Composes a base letter with a following hamza or madda sign into the one
// letter windows-1256 has for the pair (alef + hamza above is alef with hamza
// above); 0 when the pair has no such letter.
char32_t composeWithSign(char32_t base, char32_t sign);

}  // namespace gloss
