// The key the engine is asked for a word of the text.
#pragma once

#include <cstddef>
#include <string_view>

#include "translator/code_table.hpp"
#include "translator/dictionary/table.hpp"
#include "translator/rules/rule_table.hpp"

namespace translator {

// The word's first 25 bytes through the code table, with the tags every
// word of the text starts with.
inline DictKey wordKey(std::string_view word, const CodeTable& table) {
  DictKey key;
  constexpr std::size_t room = decltype(key.word)::capacity;
  const std::size_t n = word.size() < room ? word.size() : room;
  char coded[room];
  for (std::size_t i = 0; i < n; ++i)
    coded[i] = static_cast<char>(table[static_cast<unsigned char>(word[i])]);
  key.word.assign({coded, n});
  key.tags = wordStartTags;
  return key;
}

}  // namespace translator
