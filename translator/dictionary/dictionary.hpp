// Loading slovarh.txt: the entries, their sort and the collision check.
#pragma once

#include "translator/dictionary/table.hpp"

namespace translator {

struct TranslatorState;

// Fills s.dictionary from the data folder's slovarh.txt, sorts it by word and
// tags and reports colliding entries; may stop the run.
void loadDictionary(TranslatorState& s);

// The exchange sort of the loader. Its order among equal keys decides which
// of two colliding entries the lookup returns, so it stays exactly this sort.
void sortDictionary(Dictionary& d);

}  // namespace translator
