#include "gloss/text/encoding_guess.hpp"

#include <array>

#include "gloss/text/utf16.hpp"
#include "gloss/text/utf8.hpp"
#include "gloss/text/windows1256.hpp"

namespace gloss {

namespace {

// A control character that has no place in a text: not a tab, line end,
// form feed or the DOS end-of-file byte 26.
bool isStrayControl(char32_t c) { return c < 0x20 && !(c >= 0x09 && c <= 0x0D) && c != 0x1A; }

// At most one invalid sequence in 1,000 characters (and one in a shorter text).
bool fewInvalid(std::int64_t invalid, std::int64_t characters) { return invalid * 1000 <= characters + 999; }

// The characters a text in Arabic, with Latin words and Russian notes, is made of.
bool isTextCharacter(char32_t c) {
  return (c >= 0x09 && c <= 0x0D) || (c >= 0x20 && c < 0x7F) || (c >= 0xA0 && c <= 0x024F) ||
         (c >= 0x0400 && c <= 0x04FF) || (c >= 0x0600 && c <= 0x06FF) || (c >= 0x0750 && c <= 0x077F) ||
         (c >= 0x08A0 && c <= 0x08FF) || (c >= 0x2000 && c <= 0x206F) || (c >= 0xFB50 && c <= 0xFDFF) ||
         (c >= 0xFE70 && c <= 0xFEFF);
}

bool isArabicLetterOrMark(char32_t c) { return isArabicLetter(c) || (c >= 0x064B && c <= 0x0652); }

// Whether head reads as UTF-16 of a text: no NUL, few invalid sequences and
// controls, and nearly every character one of a text's.
bool readsAsUtf16(std::string_view head, bool bigEndian, bool complete) {
  Utf16Decoder decoder(bigEndian);
  std::string utf8;
  decoder.feed(head, utf8);
  if (complete) decoder.finish(utf8);
  std::int64_t characters = 0;
  std::int64_t textual = 0;
  std::int64_t controls = 0;
  bool nul = false;
  Utf8Decoder reader;
  reader.feed(utf8, [&](char32_t c, std::string_view) {
    ++characters;
    nul = nul || c == 0;
    if (isTextCharacter(c)) ++textual;
    if (isStrayControl(c)) ++controls;
  });
  return characters > 0 && !nul && fewInvalid(decoder.invalid(), characters) &&
         controls * 100 <= characters && textual * 20 >= characters * 19;
}

// The 8-bit readings of head, counted.
struct ByteCounts {
  std::int64_t firstNul = -1;  // where the first NUL byte stands in head
  std::int64_t evenNuls = 0;   // NUL bytes at even and odd places of the text
  std::int64_t oddNuls = 0;
  std::int64_t controls = 0;
  std::int64_t high = 0;        // bytes above 127
  std::int64_t arabic = 0;      // of them, Arabic letters or marks in windows-1256
  std::int64_t characters = 0;  // read as UTF-8
  std::int64_t invalid = 0;
  std::int64_t longer = 0;  // characters of more than one byte
};

// What each byte is in an 8-bit reading: bit 0 a stray control, bit 1 above
// 127, bit 2 an Arabic letter or mark of windows-1256.
const std::array<unsigned char, 256>& byteKinds() {
  static const std::array<unsigned char, 256> kinds = [] {
    std::array<unsigned char, 256> k{};
    for (int b = 0; b < 256; ++b) {
      const auto byte = static_cast<unsigned char>(b);
      if (isStrayControl(byte)) k[byte] |= 1;
      if (byte >= 0x80) k[byte] |= 2;
      if (byte >= 0x80 && isArabicLetterOrMark(fromWindows1256(byte))) k[byte] |= 4;
    }
    return k;
  }();
  return kinds;
}

ByteCounts countBytes(std::string_view head, std::uint64_t from, bool complete) {
  ByteCounts n;
  const auto& kinds = byteKinds();
  for (const char c : head) {
    const unsigned char kind = kinds[static_cast<unsigned char>(c)];
    n.controls += kind & 1;
    n.high += (kind >> 1) & 1;
    n.arabic += (kind >> 2) & 1;
  }
  if (const std::size_t nul = head.find('\0'); nul != std::string_view::npos) {
    n.firstNul = static_cast<std::int64_t>(nul);
    for (std::size_t i = nul; i < head.size(); ++i) {
      if (head[i] == '\0') ++((from + i) % 2 == 0 ? n.evenNuls : n.oddNuls);
    }
  }
  const Utf8Tally t = tallyUtf8(head, complete);
  n.characters = t.characters;
  n.invalid = t.invalid;
  n.longer = t.longer;
  return n;
}

EncodingVerdict refused(Encoding nearest, std::string seen) { return {false, nearest, std::move(seen)}; }

std::string counted(std::int64_t n, const char* what) {
  return std::to_string(n) + " " + what + (n == 1 ? "" : "s");
}

EncodingVerdict byByteCounts(const ByteCounts& n, std::uint64_t from, std::size_t size) {
  if (n.firstNul >= 0) {
    // NUL bytes, many of them and all on one side of the pairs, are the
    // high bytes of UTF-16 in that order.
    const std::int64_t nuls = n.evenNuls + n.oddNuls;
    const bool manyNuls = nuls > 1 && nuls * 20 >= static_cast<std::int64_t>(size);
    const Encoding nearest = manyNuls && n.evenNuls == 0  ? Encoding::utf16le
                             : manyNuls && n.oddNuls == 0 ? Encoding::utf16be
                                                          : Encoding::windows1256;
    return refused(nearest, "not text: a NUL byte at byte " +
                                std::to_string(from + static_cast<std::uint64_t>(n.firstNul) + 1));
  }
  if (n.controls * 100 > static_cast<std::int64_t>(size))
    return refused(Encoding::windows1256, "not text: " + counted(n.controls, "control character") + " in " +
                                              std::to_string(size) + " bytes");
  if (n.longer > 0 && fewInvalid(n.invalid, n.characters)) return {true, Encoding::utf8, {}};
  // More of it UTF-8 than not: a damaged UTF-8 text, whose lead bytes would
  // read as Arabic letters of windows-1256.
  if (n.longer > n.invalid)
    return refused(Encoding::utf8, "damaged UTF-8: " + counted(n.invalid, "invalid sequence") + " in " +
                                       counted(n.characters, "character") + ", more than one in 1,000");
  if (n.arabic * 2 >= n.high) return {true, Encoding::windows1256, {}};
  return refused(Encoding::windows1256, "neither UTF-8 (" + counted(n.invalid, "invalid sequence") + " in " +
                                            counted(n.characters, "character") + ") nor windows-1256 (" +
                                            std::to_string(n.arabic) + " of the " + std::to_string(n.high) +
                                            " bytes above 127 are Arabic letters or marks)");
}

}  // namespace

EncodingVerdict tellEncoding(std::string_view head, std::uint64_t from, bool complete) {
  if (from == 0) {
    if (head.starts_with("\xFF\xFE")) return {true, Encoding::utf16le, {}};
    if (head.starts_with("\xFE\xFF")) return {true, Encoding::utf16be, {}};
    if (head.starts_with("\xEF\xBB\xBF")) return {true, Encoding::utf8, {}};
  }
  const ByteCounts n = countBytes(head, from, complete);
  if (from == 0 && (n.firstNul >= 0 || n.controls > 0)) {
    if (readsAsUtf16(head, false, complete)) return {true, Encoding::utf16le, {}};
    if (readsAsUtf16(head, true, complete)) return {true, Encoding::utf16be, {}};
  }
  return byByteCounts(n, from, head.size());
}

}  // namespace gloss
