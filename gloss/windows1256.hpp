// The text as the analysis sees it: windows-1256, the code page of the code
// table and the rules. A UTF-8 text comes into it one character at a time;
// the page itself always shows the characters as they stand in the input.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace gloss {

// Unicode of the windows-1256 bytes 128 to 255.
char32_t fromWindows1256(unsigned char byte);

// The UTF-8 bytes of a windows-1256 byte's character (the byte itself below 128).
std::string_view windows1256Utf8(unsigned char byte);

// Appends the windows-1256 form of one character to out. A character the
// code page has is its byte. An Arabic letter it lacks folds to the nearest
// letter it has (alef wasla to alef, the presentation forms to their letters,
// the lam-alef ligatures to two letters); an Arabic mark it lacks is dropped.
// Any other character it lacks becomes a blank, which ends a word.
void appendWindows1256(char32_t c, std::string& out);

// Composes a base letter with a following hamza or madda sign into the one
// letter windows-1256 has for the pair (alef + hamza above is alef with hamza
// above); 0 when the pair has no such letter.
char32_t composeWithSign(char32_t base, char32_t sign);

}  // namespace gloss
