// Finding a dictionary entry by headword and class letter.
#pragma once

#include "translator/state.hpp"

namespace translator {

// The smallest position (1-based) whose entry has the key's word and the
// key's class letter (the first tag), or 0. Other tags do not take part.
int findEntry(const Dictionary& d, const DictKey& key);

}  // namespace translator
