// What each Arabic character that windows-1256 lacks becomes in it: letters
// of other alphabets written in Arabic fold to the letter they are built on,
// presentation forms and ligatures to the letters they show, Arabic-Indic
// digits to ASCII ones, marks to nothing.
#pragma once

#include <cstddef>

namespace gloss {

struct Fold {
  char32_t from;
  const char* to;  // windows-1256 bytes; empty for a mark that is dropped
};

// Sorted by code point.
extern const Fold windows1256Folds[];
extern const std::size_t windows1256FoldCount;

}  // namespace gloss
