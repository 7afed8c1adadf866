// How the driver sees the bytes of the input text.
#pragma once

namespace translator {

// The Arabic comma, semicolon and question mark become their ASCII forms, so
// they end a word; "<" and ">" become parentheses, so no tag reaches the page.
constexpr unsigned char mapInputByte(unsigned char b) {
  switch (b) {
    case 161:
      return ',';
    case 186:
      return ';';
    case 191:
      return '?';
    case '<':
      return '(';
    case '>':
      return ')';
    default:
      return b;
  }
}

// Letters, the ASCII signs from "[" on, and every byte of 128 or more.
constexpr bool isWordByte(unsigned char b) { return b >= 65; }

}  // namespace translator
