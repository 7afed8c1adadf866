/*
 * Turns UTF-16 into UTF-8 in two steps: feed joins bytes into code units, and unit joins
 * surrogates into characters. An odd byte and a first surrogate are kept between calls, so finish
 * must follow the last feed to account for them.
 */
#include "gloss/text/utf16.hpp"

#include "gloss/text/utf8.hpp"

namespace gloss {

namespace {

bool isHighSurrogate(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool isLowSurrogate(char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

}  // namespace

void Utf16Decoder::invalidUnit(std::string& out) {
  ++invalid_;
  appendUtf8(replacementCharacter, out);
}

void Utf16Decoder::unit(char16_t u, std::string& out) {
  if (high_ != 0) {
    const char16_t high = high_;
    high_ = 0;
    if (isLowSurrogate(u)) {
      // Each surrogate gives ten bits: D83D DE00 makes 10000 + F400 + 200 = 1F600 (hex).
      appendUtf8(0x10000 + ((static_cast<char32_t>(high) - 0xD800) << 10) + (u - 0xDC00), out);
      return;
    }
    // Only the held surrogate is invalid; u is still read below, and may itself be a first
    // surrogate.
    invalidUnit(out);
  }
  if (isHighSurrogate(u)) {
    high_ = u;
  } else if (isLowSurrogate(u)) {
    invalidUnit(out);
  } else {
    appendUtf8(u, out);
  }
}

void Utf16Decoder::feed(std::string_view bytes, std::string& out) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const unsigned char* const end = p + bytes.size();
  if (oddByte_ && p < end) {
    const unsigned char pair[2] = {firstByte_, *p++};
    oddByte_ = false;
    unit(utf16Unit(pair, bigEndian_), out);
  }
  for (; end - p >= 2; p += 2) unit(utf16Unit(p, bigEndian_), out);
  if (p < end) {
    oddByte_ = true;
    firstByte_ = *p;
  }
}

void Utf16Decoder::finish(std::string& out) {
  if (high_ != 0) {
    high_ = 0;
    invalidUnit(out);
  }
  if (oddByte_) {
    oddByte_ = false;
    invalidUnit(out);
  }
}

}  // namespace gloss
