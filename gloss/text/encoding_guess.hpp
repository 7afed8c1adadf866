// The encoding of a text told from its first bytes: a byte-order mark,
// UTF-16 without one (as editors save "Unicode" when the mark is lost),
// UTF-8 with at most one invalid sequence in 1,000 characters, or
// windows-1256 when at least half of its bytes above 127 are Arabic letters
// or marks. A NUL byte, or more than 1 % of control characters, is no text;
// what fits none of these is refused.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "gloss/text/text_decoder.hpp"

namespace gloss {

struct EncodingVerdict {
  bool text = true;  // false: refused
  // Told; for a refused text, the one that would come nearest to reading it.
  Encoding encoding = Encoding::windows1256;
  std::string seen;  // for a refused text, what was seen in it
};

// head: bytes of a text from its byte `from` on (a byte-order mark and UTF-16
// without one are told only from the first byte); complete: the text ends
// with them, so a sequence broken off at their end is invalid.
EncodingVerdict tellEncoding(std::string_view head, std::uint64_t from, bool complete);

// Printable ASCII, tabs and line ends: what reads alike in every encoding
// told here but UTF-16.
inline bool isPlainAscii(unsigned char b) { return (b >= 0x20 && b < 0x7F) || (b >= 0x09 && b <= 0x0D); }

}  // namespace gloss
