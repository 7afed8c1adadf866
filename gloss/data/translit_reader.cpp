#include "gloss/data/translit_reader.hpp"

#include <array>

#include "gloss/text/utf8.hpp"
#include "gloss/text/windows1256.hpp"
#include "translator/translit.hpp"

namespace gloss {

namespace {

// The code page 866 byte of a Cyrillic letter of the alphabet, or 0.
unsigned char cp866Of(char32_t c) {
  if (c >= 0x0410 && c <= 0x042F) return static_cast<unsigned char>(0x80 + (c - 0x0410));
  if (c >= 0x0430 && c <= 0x043F) return static_cast<unsigned char>(0xA0 + (c - 0x0430));
  if (c >= 0x0440 && c <= 0x044F) return static_cast<unsigned char>(0xE0 + (c - 0x0440));
  return 0;
}

char32_t letterOf866(unsigned char b) {
  if (b >= 0x80 && b <= 0x9F) return 0x0410 + (b - 0x80);
  if (b >= 0xA0 && b <= 0xAF) return 0x0430 + (b - 0xA0);
  return 0x0440 + (b - 0xE0);
}

// Built from the translator's own table, so the two never disagree.
const std::array<char32_t, 128>& readBack() {
  static const std::array<char32_t, 128> table = [] {
    std::array<char32_t, 128> t{};
    for (int b = 0x80; b <= 0xEF; ++b) {
      if (b >= 0xB0 && b <= 0xDF) continue;
      const auto byte = static_cast<unsigned char>(b);
      t[static_cast<unsigned char>(translator::translitChar(byte))] = letterOf866(byte);
    }
    return t;
  }();
  return table;
}

}  // namespace

char32_t cyrillicOf(char c) {
  const auto b = static_cast<unsigned char>(c);
  return b < 128 ? readBack()[b] : 0;
}

std::string cyrillicFromTranslit(std::string_view sevenBit) {
  std::string out;
  out.reserve(sevenBit.size() * 2);
  for (const char c : sevenBit) {
    const auto b = static_cast<unsigned char>(c);
    if (b >= 128) {
      appendUtf8(fromWindows1256(b), out);
    } else if (const char32_t letter = readBack()[b]; letter != 0) {
      appendUtf8(letter, out);
    } else {
      out.push_back(c);
    }
  }
  return out;
}

std::string translitFromCyrillic(std::string_view utf8, std::size_t limit) {
  // Each character the decoder gives takes at most four bytes, and the one
  // that ends within them is decided by them: the first limit characters
  // lie within the first 4 * limit bytes.
  if (limit < utf8.size() / 4) utf8 = utf8.substr(0, 4 * limit);
  std::string out;
  out.reserve(utf8.size());
  Utf8Decoder decoder;
  const auto emit = [&out](char32_t c, std::string_view raw) {
    if (c == 0x0451) c = 0x0435;  // ё
    if (c == 0x0401) c = 0x0415;  // Ё
    if (c < 0x80 && raw.size() == 1) {
      out.push_back(static_cast<char>(c));
    } else if (const unsigned char b = cp866Of(c); b != 0) {
      out.push_back(translator::translitChar(b));
    } else {
      out.push_back('?');
    }
  };
  decoder.feed(utf8, emit);
  decoder.finish(emit);
  if (out.size() > limit) out.resize(limit);
  return out;
}

}  // namespace gloss
