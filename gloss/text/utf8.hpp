// UTF-8 read a piece at a time: a decoder that hands out code points and a
// sniffer that tells a UTF-8 dictionary (or text to check) from a
// windows-1256 one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace gloss {

inline constexpr char32_t replacementCharacter = 0xFFFD;

// Strict UTF-8: an overlong form, a surrogate, a code point past U+10FFFF or
// a sequence broken off is invalid. The state carries over from one piece of
// the text to the next, so a sequence may be split anywhere.
class Utf8Decoder {
 public:
  // Calls emit(code point, the bytes it was written with) for every character
  // completed by bytes; an invalid sequence gives U+FFFD with its bytes.
  template <typename Emit>
  void feed(std::string_view bytes, Emit&& emit) {
    for (const char ch : bytes) step(static_cast<unsigned char>(ch), emit);
  }
  // No sequence is open.
  [[nodiscard]] bool idle() const { return held_.empty(); }
  // The end of the text: a sequence still open is invalid.
  template <typename Emit>
  void finish(Emit&& emit) {
    if (!held_.empty()) {
      emit(replacementCharacter, std::string_view(held_));
      held_.clear();
      need_ = 0;
    }
  }

 private:
  template <typename Emit>
  void step(unsigned char b, Emit& emit) {
    if (need_ > 0) {
      if ((b & 0xC0) == 0x80 && b >= low_ && b <= high_) {
        held_.push_back(static_cast<char>(b));
        cp_ = (cp_ << 6) | (b & 0x3F);
        low_ = 0x80;
        high_ = 0xBF;
        if (--need_ == 0) {
          emit(cp_, std::string_view(held_));
          held_.clear();
        }
        return;
      }
      emit(replacementCharacter, std::string_view(held_));
      held_.clear();
      need_ = 0;
    }
    start(b, emit);
  }

  template <typename Emit>
  void start(unsigned char b, Emit& emit) {
    const char byte = static_cast<char>(b);
    if (b < 0x80) {
      emit(static_cast<char32_t>(b), std::string_view(&byte, 1));
      return;
    }
    if (!lead(b)) {
      emit(replacementCharacter, std::string_view(&byte, 1));
      return;
    }
    held_.assign(1, byte);
  }

  // Sets up the sequence that b begins; false when b begins none.
  bool lead(unsigned char b);

  std::string held_;
  char32_t cp_ = 0;
  int need_ = 0;
  unsigned char low_ = 0x80;
  unsigned char high_ = 0xBF;
};

// Valid UTF-8 that holds an Arabic letter is a UTF-8 text; anything else is
// taken as windows-1256.
class EncodingSniffer {
 public:
  void feed(std::string_view bytes);
  // complete: the bytes fed were the whole text, so a sequence broken off at
  // their end makes the text invalid; otherwise they were its beginning.
  [[nodiscard]] bool isUtf8(bool complete) const;

 private:
  Utf8Decoder decoder_;
  bool valid_ = true;
  bool arabic_ = false;
  std::uint64_t fed_ = 0;
  std::uint64_t decoded_ = 0;
};

// What the decoder would make of some bytes, counted without handing out
// a character: all it gives, the invalid sequences among them, and those of
// more than one byte. complete: a sequence broken off at the end is invalid
// (otherwise it is not counted).
struct Utf8Tally {
  std::int64_t characters = 0;
  std::int64_t invalid = 0;
  std::int64_t longer = 0;
};
Utf8Tally tallyUtf8(std::string_view bytes, bool complete);

// How many of the eight bytes at p, where a character begins, are whole
// characters of one or two bytes (U+0000 to U+07FF: ASCII, Arabic and
// Cyrillic among them), checked at once: 8, or 7 when the last begins a
// character of two bytes, or 0 when they hold anything else, or the first
// character of them is of more bytes. The caller reads the rest.
inline std::size_t shortCharacters(const unsigned char* p) {
  std::uint64_t v = 0;
  for (int i = 7; i >= 0; --i) v = (v << 8) | p[i];
  constexpr std::uint64_t top = 0x8080808080808080u;
  const std::uint64_t b7 = v & top;
  const std::uint64_t b6 = (v << 1) & top;
  const std::uint64_t b5 = (v << 2) & top;
  const std::uint64_t continuation = b7 & ~b6;  // 10xxxxxx
  const std::uint64_t lead = b7 & b6 & ~b5;     // 110xxxxx
  if ((b7 & b6 & b5) != 0) return 0;            // a lead of three or four bytes, or no lead
  // C0 and C1 begin only overlong forms: a lead needs one of its bits 1 to 4.
  const std::uint64_t low = ((v & 0x1E1E1E1E1E1E1E1Eu) + 0x7F7F7F7F7F7F7F7Fu) & top;
  if ((lead & ~low) != 0) return 0;
  // Each continuation right after a lead, and each lead but the last byte followed by one.
  if (continuation != (lead << 8)) return 0;
  return (lead >> 56) != 0 ? 7 : 8;
}

// Whether c is an Arabic letter (of any of Unicode's Arabic blocks).
bool isArabicLetter(char32_t c);

// The UTF-8 bytes of c.
void appendUtf8(char32_t c, std::string& out);

}  // namespace gloss
