// The order of the dictionary's entries: by the bytes of the headword, then
// by those of the tags, as the loader's exchange sort leaves them.
#pragma once

#include <span>
#include <vector>

#include "translator/dictionary/table.hpp"

namespace translator {

// Negative, 0 or positive as a sorts before, with or after b.
int compareKeys(const DictKey& a, const DictKey& b);

// The final places of keys (given in file order) under the loader's exchange
// sort: order[k] is the file-order index of the key that ends at position
// k + 1. Keys with the same word and tags end in the very order that sort
// leaves them in, which decides which of them the lookup finds.
std::vector<int> exchangeSortOrder(std::span<const DictKey* const> keys);

}  // namespace translator
