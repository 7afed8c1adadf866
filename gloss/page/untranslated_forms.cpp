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
  std::vector<std::pair<std::string, std::uint32_t>> all(counts_.begin(), counts_.end());
  const auto before = [](const auto& a, const auto& b) {
    return a.second != b.second ? a.second > b.second : a.first < b.first;
  };
  const std::size_t k = std::min(n, all.size());
  std::partial_sort(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(k), all.end(), before);
  all.resize(k);
  return all;
}

}  // namespace gloss
