// The toolkit's 7-bit transliteration of Russian read back as Cyrillic, and
// Cyrillic written in it: the form in which translator-format dictionaries
// hold their translations.
#pragma once

#include <string>
#include <string_view>

namespace gloss {

// The Cyrillic letter (U+0410 to U+044F) that c stands for, or 0 when the
// transliteration gives no letter c.
char32_t cyrillicOf(char c);

// UTF-8 text of a translation in the 7-bit transliteration: every character
// the transliteration produces for a letter becomes that letter (so ";" is
// "ю" and "w" is "в"), other ASCII stays, and a byte of 128 or more is read
// as windows-1256, the code page of the translator's page.
std::string cyrillicFromTranslit(std::string_view sevenBit);

// The transliteration of a UTF-8 text: its Cyrillic letters ("ё" as "е")
// one character each, ASCII as it is, and "?" for anything else, an
// invalid sequence included. With a limit, only the first limit characters
// of it: what a table's short translation of that width holds.
std::string translitFromCyrillic(std::string_view utf8, std::size_t limit = std::string_view::npos);

}  // namespace gloss
