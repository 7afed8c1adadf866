// Each dictionary entry's gloss as page text, made the first time the entry
// is shown and kept for the times after, within a budget of bytes fixed in
// advance: once it is spent, the gloss of an entry not kept is made anew each
// time it is shown. So the memory is the same however many of the entries a
// text comes to find.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "gloss/data/analysis_tables.hpp"

namespace gloss {

// A translation as the page shows it: valid UTF-8, not yet escaped.
using GlossText = std::function<std::string(std::string_view translation)>;

class EntryGlosses {
 public:
  static constexpr std::size_t defaultBudget = std::size_t{1} << 18;

  EntryGlosses(const Tables& tables, GlossText glossText, std::size_t budget = defaultBudget);

  // Appends the gloss of entry, escaped for HTML, to out.
  void append(int entry, std::string& out);
  // The bytes of the glosses kept, never more than the budget.
  std::size_t keptBytes() const { return used_; }

 private:
  const Tables& tables_;
  GlossText glossText_;
  std::size_t budget_;
  // Left unset: only the part in use takes memory.
  std::unique_ptr<char[]> pool_;
  std::size_t used_ = 0;
  // Where each entry's gloss begins in the pool, plus one (0: not kept), and its size.
  std::vector<std::uint32_t> at_;
  std::vector<std::uint32_t> size_;
};

}  // namespace gloss
