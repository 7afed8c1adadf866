// Text into HTML: every character that could open markup is written as a
// character reference, and whatever is not valid UTF-8 or cannot stand in
// HTML text shows as the replacement character.
#pragma once

#include <string>
#include <string_view>

namespace gloss {

// Appends the valid UTF-8 text to out, escaped for element content and
// attribute values alike.
void appendEscaped(std::string_view utf8, std::string& out);

// Any bytes as valid UTF-8: each byte that starts no valid sequence becomes
// the replacement character.
std::string validUtf8(std::string_view bytes);

}  // namespace gloss
