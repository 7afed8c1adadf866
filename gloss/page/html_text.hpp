// Text into HTML: every character that could open markup is written as a
// character reference, and whatever is not valid UTF-8 or cannot stand in
// HTML text shows as the replacement character.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace gloss {

// Appends the valid UTF-8 text to out, escaped for element content and
// attribute values alike.
void appendEscaped(std::string_view utf8, std::string& out);

// The most bytes one byte of text becomes.
inline constexpr std::size_t maxEscapedBytes = 6;

// The same escaped text written from out on (which has room for
// maxEscapedBytes for each byte of utf8); gives the end of what it wrote.
char* copyEscaped(std::string_view utf8, char* out);

// Any bytes as valid UTF-8: each byte that starts no valid sequence becomes
// the replacement character.
std::string validUtf8(std::string_view bytes);

}  // namespace gloss
