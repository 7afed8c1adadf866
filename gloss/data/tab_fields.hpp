// The fields of a line of gloss's tab-separated files (the readable
// dictionary, the lemma sets): the pieces between TABs, empty ones kept.
#pragma once

#include <string_view>
#include <vector>

namespace gloss {

// Into fields, whose room is kept from one line to the next.
inline void tabFields(std::string_view line, std::vector<std::string_view>& fields) {
  fields.clear();
  for (std::size_t from = 0;;) {
    const std::size_t tab = line.find('\t', from);
    fields.push_back(line.substr(from, tab == std::string_view::npos ? std::string_view::npos : tab - from));
    if (tab == std::string_view::npos) return;
    from = tab + 1;
  }
}

inline std::vector<std::string_view> tabFields(std::string_view line) {
  std::vector<std::string_view> fields;
  tabFields(line, fields);
  return fields;
}

}  // namespace gloss
