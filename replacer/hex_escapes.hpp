// Hexadecimal escapes of table lines: "$" and two hexadecimal digits stand for
// one byte, so that a table can hold CR, LF, byte 26 and any other value.
#pragma once

#include "platform/console.hpp"
#include "replacer/replacement_table.hpp"

namespace replacer {

// The value 0..15 of a hexadecimal digit; any other character stops the run
// with the "hexval: c=" line.
unsigned char hexval(char c, platform::Console& console);

// Replaces each escape of text by its byte, in place. A byte an escape yields
// is never read again, and a "$" in the last position of a text of two or more
// bytes stays a plain byte; any other "$" without two characters after it
// stops the run.
void decodeHexEscapes(PairText& text, platform::Console& console);

}  // namespace replacer
