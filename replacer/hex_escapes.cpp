#include "replacer/hex_escapes.hpp"

#include <string>

#include "platform/stop.hpp"

namespace replacer {

unsigned char hexval(char c, platform::Console& console) {
  if (c >= '0' && c <= '9') return static_cast<unsigned char>(c - '0');
  if (c >= 'A' && c <= 'F') return static_cast<unsigned char>(c - 'A' + 10);
  if (c >= 'a' && c <= 'f') return static_cast<unsigned char>(c - 'a' + 10);
  const unsigned code = static_cast<unsigned char>(c);
  std::string msg = "hexval: c=";
  msg += c;
  msg += ' ' + std::to_string(code / 16) + ' ' + std::to_string(code % 16) + " !!!";
  console.line(msg);
  platform::stop();
}

void decodeHexEscapes(PairText& text, platform::Console& console) {
  if (text.empty()) return;
  // i is 0-based here; the scan looks at the first byte and then ends when i+1
  // reaches the current length, so the last byte of a longer text is never an
  // escape's start.
  std::size_t i = 0;
  do {
    if (text[i] == '$') {
      if (i + 2 >= text.size()) {
        console.line("hexval: c=$ net dwuh cifr !!!");
        platform::stop();
      }
      // The low digit first: of two bad digits the second one is reported.
      const unsigned char low = hexval(text[i + 2], console);
      const unsigned char high = hexval(text[i + 1], console);
      PairText decoded(text.view().substr(0, i));
      decoded.push_back(static_cast<char>(high * 16 + low));
      decoded.append(text.view().substr(i + 3));
      text = decoded;
    }
    ++i;
  } while (i + 1 < text.size());
}

}  // namespace replacer
