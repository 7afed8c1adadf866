// Finding a dictionary entry by headword and class letter.
#pragma once

#include "translator/state.hpp"

namespace translator {

// The smallest position (1-based) whose entry has the key's word and the
// key's class letter (the first tag), or 0. Other tags do not take part.
int findEntry(const Dictionary& d, const DictKey& key);

// Hashes headword and class letter of every entry of d, keeping the first
// position of each pair.
void buildDictIndex(const Dictionary& d, DictIndex& index);

// What findEntry gives for the sorted table the index was built from, in a
// hash and a compare or two.
int findIndexed(const Dictionary& d, const DictIndex& index, const DictKey& key);

}  // namespace translator
