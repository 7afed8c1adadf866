// For gloss's unit tests: the example data of the repository and a table's
// entries as plain values that compare whole.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "translator/dictionary/table.hpp"

namespace gloss::testing {

// GLOSS_EXAMPLES_DIR must be defined outside this header as a string literal; name may include a
// subfolder.
inline std::string examplePath(const std::string& name) {
  return std::string(GLOSS_EXAMPLES_DIR) + "/" + name;
}

// Binary mode keeps CR LF and byte 26 as the file has them. A file that cannot be opened fails the
// test but does not end it: the caller goes on with an empty string.
inline std::string readExample(const std::string& name) {
  std::ifstream in(examplePath(name), std::ios::binary);
  EXPECT_TRUE(in) << name;
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

struct Row {
  std::string word, tags, translation;
  int sourceOrder;
  friend bool operator==(const Row&, const Row&) = default;
};

inline std::ostream& operator<<(std::ostream& os, const Row& r) {
  return os << "{" << r.word << "|" << r.tags << "|" << r.translation << "|" << r.sourceOrder << "}";
}

template <translator::Capacities C>
std::vector<Row> rowsOf(const translator::BasicDictionary<C>& d) {
  std::vector<Row> out;
  // Entries count from 1, so n_slov is itself the last index and slot 0 is skipped.
  for (int i = 1; i <= d.n_slov; ++i) {
    const auto& e = d.entries[i];
    out.push_back({e.key.word.str(), e.key.tags.str(), e.translation.str(), d.sourceOrder[i]});
  }
  return out;
}

}  // namespace gloss::testing
