/*
 * Splits buffered input into lines through one byte of look-ahead shared by atEnd and readLine, so
 * testing for the end consumes nothing.
 */
#include "platform/text_reader.hpp"

namespace platform {

bool TextReader::peek(char& c) {
  if (!hasPeek_) {
    if (ended_ || !in_.next(peeked_)) {
      ended_ = true;
      return false;
    }
    hasPeek_ = true;
  }
  c = peeked_;
  return true;
}

bool TextReader::atEnd() {
  char c = 0;
  return !peek(c) || c == 26;
}

void TextReader::readLine(Line& line) {
  line.clear();
  if (atEnd()) return;
  char c = 0;
  while (peek(c)) {
    take();
    if (c == '\r') {
      // Joins CR LF into one line end; after a lone CR the peeked byte stays for the next line.
      if (peek(c) && c == '\n') take();
      return;
    }
    if (c == '\n') return;
    line.push_back(c);  // bytes past the 255th are dropped
  }
}

}  // namespace platform
