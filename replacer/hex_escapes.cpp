#include "replacer/hex_escapes.hpp"

namespace replacer {

int hexval(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

HexFault decodeHexEscapes(PairText& text) {
  if (text.empty()) return {};
  // i is 0-based here; the scan looks at the first byte and then ends when i+1
  // reaches the current length, so the last byte of a longer text is never an
  // escape's start.
  std::size_t i = 0;
  do {
    if (text[i] == '$') {
      if (i + 2 >= text.size()) return {HexFault::Kind::noDigits};
      // The low digit first: of two bad digits the second one is reported.
      const int low = hexval(text[i + 2]);
      if (low < 0) return {HexFault::Kind::notADigit, text[i + 2]};
      const int high = hexval(text[i + 1]);
      if (high < 0) return {HexFault::Kind::notADigit, text[i + 1]};
      PairText decoded(text.view().substr(0, i));
      decoded.push_back(static_cast<char>(high * 16 + low));
      decoded.append(text.view().substr(i + 3));
      text = decoded;
    }
    ++i;
  } while (i + 1 < text.size());
  return {};
}

std::string hexFaultLine(const HexFault& fault) {
  if (fault.kind == HexFault::Kind::noDigits) return "hexval: c=$ net dwuh cifr !!!";
  const unsigned code = static_cast<unsigned char>(fault.c);
  std::string line = "hexval: c=";
  line += fault.c;
  line += ' ' + std::to_string(code / 16) + ' ' + std::to_string(code % 16) + " !!!";
  return line;
}

}  // namespace replacer
