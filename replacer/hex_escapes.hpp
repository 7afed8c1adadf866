// Hexadecimal escapes of table lines: "$" and two hexadecimal digits stand for
// one byte, so that a table can hold CR, LF, byte 26 and any other value.
#pragma once

#include <string>

#include "replacer/replacement_table.hpp"

namespace replacer {

// What keeps a text's escapes from being decoded.
struct HexFault {
  enum class Kind { none, noDigits, notADigit };
  Kind kind = Kind::none;
  char c = 0;  // notADigit: the character that is none

  explicit operator bool() const { return kind != Kind::none; }
};

// The value 0..15 of a hexadecimal digit, or -1 for any other character.
int hexval(char c);

// Replaces each escape of text by its byte, in place. A byte an escape yields
// is never read again, and a "$" in the last position of a text of two or more
// bytes stays a plain byte; any other "$" without two characters after it is a
// fault, and so is a character after "$" that is no digit. Of two bad digits
// the second is reported. At a fault the text is left decoded up to it.
HexFault decodeHexEscapes(PairText& text);

// The line the program shows for a fault: "hexval: c=" and what it met.
std::string hexFaultLine(const HexFault& fault);

}  // namespace replacer
