/*
 * Counts how often each form is added, under one limit on distinct forms and another on their
 * total bytes, and hands back the most frequent. Forms already held go on counting once a limit is
 * reached.
 */
#include "gloss/untranslated.hpp"

#include <algorithm>

namespace gloss {

void UntranslatedForms::add(std::string_view form) {
  if (const auto it = counts_.find(form); it != counts_.end()) {
    if (it->second != UINT32_MAX) ++it->second;
    return;
  }
  if (counts_.size() >= maxForms_ || bytes_ + form.size() > maxBytes_) {
    capped_ = true;
    return;
  }
  bytes_ += form.size();
  counts_.emplace(std::string(form), 1);
}

std::vector<std::pair<std::string, std::uint32_t>> UntranslatedForms::top(std::size_t n) const {
  std::vector<std::pair<std::string, std::uint32_t>> all(counts_.begin(), counts_.end());
  // Equal counts fall back to byte order, so the result does not depend on the map's order.
  const auto before = [](const auto& a, const auto& b) {
    return a.second != b.second ? a.second > b.second : a.first < b.first;
  };
  const std::size_t k = std::min(n, all.size());
  std::partial_sort(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(k), all.end(), before);
  all.resize(k);
  return all;
}

}  // namespace gloss
