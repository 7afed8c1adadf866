// The fields of a line of gloss's tab-separated files (the readable
// dictionary, the lemma sets): the pieces between TABs, empty ones kept.
#pragma once

#include <string_view>
#include <vector>

namespace gloss {

inline std::vector<std::string_view> tabFields(std::string_view line) {
  std::vector<std::string_view> fields;
  for (std::size_t from = 0;;) {
    const std::size_t tab = line.find('\t', from);
    fields.push_back(line.substr(from, tab == std::string_view::npos ? std::string_view::npos : tab - from));
    if (tab == std::string_view::npos) return fields;
    from = tab + 1;
  }
}

}  // namespace gloss
