// One reading of a word: a line of its analysis that found an entry, with
// one of the entry's lines (the first, or one of its homographs: each a
// reading of its own, with its own vocalisation, rank and part of speech).
#pragma once

#include "gloss/analysis/word_analyzer.hpp"

namespace gloss {

struct Reading {
  const FormLine* line = nullptr;
  const Gloss* gloss = nullptr;
};

}  // namespace gloss
