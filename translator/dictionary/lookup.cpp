/*
 * Instantiates the dictionary search, the index builder and the indexed lookup for the described
 * capacities.
 */
#include "translator/dictionary/lookup.hpp"

namespace translator {

template int findEntry(const Dictionary&, const DictKey&);
template void buildDictIndex(const Dictionary&, DictIndex<described>&);
template int findIndexed(const Dictionary&, const DictIndex<described>&, const DictKey&);

}  // namespace translator
