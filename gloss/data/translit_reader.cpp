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

// The transliteration of a character other than ASCII: "ё" as "е", and "?"
// for anything but a Cyrillic letter.
char translitOf(char32_t c) {
  if (c == 0x0451) c = 0x0435;  // ё
  if (c == 0x0401) c = 0x0415;  // Ё
  const unsigned char b = cp866Of(c);
  return b != 0 ? translator::translitChar(b) : '?';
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
  std::string out;
  // ASCII and the two-byte characters, Cyrillic among them, without the
  // decoder; from the first other character on, the decoder, which starts
  // where a character begins.
  std::size_t i = 0;
  while (out.size() < limit && i < utf8.size()) {
    const auto b = static_cast<unsigned char>(utf8[i]);
    if (b < 0x80) {
      out.push_back(static_cast<char>(b));
      ++i;
    } else if (b >= 0xC2 && b <= 0xDF && i + 1 < utf8.size() &&
               (static_cast<unsigned char>(utf8[i + 1]) & 0xC0) == 0x80) {
      out.push_back(translitOf((static_cast<char32_t>(b & 0x1F) << 6) |
                               (static_cast<unsigned char>(utf8[i + 1]) & 0x3F)));
      i += 2;
    } else {
      break;
    }
  }
  if (out.size() == limit || i == utf8.size()) return out;
  std::string_view rest = utf8.substr(i);
  // Each character the decoder gives takes at most four bytes, and the one
  // that ends within them is decided by them: the first n characters lie
  // within the first 4 * n bytes.
  const std::size_t left = limit - out.size();
  if (left < rest.size() / 4) rest = rest.substr(0, 4 * left);
  Utf8Decoder decoder;
  const auto emit = [&out](char32_t c, std::string_view raw) {
    out.push_back(c < 0x80 && raw.size() == 1 ? static_cast<char>(c) : translitOf(c));
  };
  decoder.feed(rest, emit);
  decoder.finish(emit);
  if (out.size() > limit) out.resize(limit);
  return out;
}

}  // namespace gloss
