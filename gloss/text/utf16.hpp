// UTF-16 read a piece at a time into UTF-8, the form in which the rest of
// the text wing reads characters.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace gloss {

class Utf16Decoder {
 public:
  explicit Utf16Decoder(bool bigEndian) : bigEndian_(bigEndian) {}

  // Appends to out the UTF-8 of every character that bytes complete; a
  // surrogate without its partner becomes U+FFFD. A code unit or a pair cut
  // between two pieces is read whole.
  void feed(std::string_view bytes, std::string& out);
  // The end of the text: a byte or a first surrogate still held is invalid.
  void finish(std::string& out);
  // The invalid sequences met so far, each shown as U+FFFD.
  [[nodiscard]] std::int64_t invalid() const { return invalid_; }

 private:
  void unit(char16_t u, std::string& out);
  void invalidUnit(std::string& out);

  bool bigEndian_;
  bool oddByte_ = false;
  unsigned char firstByte_ = 0;
  char16_t high_ = 0;  // a first surrogate waiting for its second
  std::int64_t invalid_ = 0;
};

// The UTF-16 code unit at p (two bytes) in either byte order.
inline char16_t utf16Unit(const unsigned char* p, bool bigEndian) {
  return static_cast<char16_t>(bigEndian ? (p[0] << 8) | p[1] : (p[1] << 8) | p[0]);
}

}  // namespace gloss
