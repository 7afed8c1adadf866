#include "gloss/page/untranslated_forms.hpp"

#include <algorithm>

namespace gloss {

std::uint32_t* UntranslatedForms::add(std::string_view form) {
  if (const auto it = counts_.find(form); it != counts_.end()) {
    countAgain(it->second);
    return &it->second;
  }
  // The forms kept and their bytes only grow: a form refused now is refused for good.
  if (counts_.size() >= maxForms_ || bytes_ + form.size() > maxBytes_) {
    capped_ = true;
    return nullptr;
  }
  bytes_ += form.size();
  return &counts_.emplace(std::string(form), 1).first->second;
}

std::vector<std::pair<std::string, std::uint32_t>> UntranslatedForms::top(std::size_t n) const {
  // Sorted as pointers, so only the n forms given copy their bytes.
  using Kept = const std::pair<const std::string, std::uint32_t>*;
  std::vector<Kept> all;
  all.reserve(counts_.size());
  for (const auto& kept : counts_) all.push_back(&kept);
  const auto before = [](Kept a, Kept b) {
    return a->second != b->second ? a->second > b->second : a->first < b->first;
  };
  const std::size_t k = std::min(n, all.size());
  std::partial_sort(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(k), all.end(), before);
  std::vector<std::pair<std::string, std::uint32_t>> top;
  top.reserve(k);
  for (std::size_t i = 0; i < k; ++i) top.emplace_back(all[i]->first, all[i]->second);
  return top;
}

}  // namespace gloss
