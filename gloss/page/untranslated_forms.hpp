// The forms of a text that got no translation, with how often each came:
// what to add to the dictionary. The memory it takes is bounded: past a
// budget of distinct forms, forms not yet seen are no longer kept (the ones
// kept still count), and the page says so.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace gloss {

class UntranslatedForms {
 public:
  // maxForms distinct forms, holding at most maxBytes of text between them.
  explicit UntranslatedForms(std::size_t maxForms = 20000, std::size_t maxBytes = 1 << 20)
      : maxForms_(maxForms), maxBytes_(maxBytes) {}

  // Counts one more of form. Gives its count, which the caller may raise
  // itself for each time the form comes again (countAgain), or nullptr
  // when the form is not kept: it never will be.
  std::uint32_t* add(std::string_view form);
  static void countAgain(std::uint32_t& count) {
    if (count != UINT32_MAX) ++count;
  }

  // The n most frequent, the most frequent first; equal counts in the order
  // of their bytes.
  std::vector<std::pair<std::string, std::uint32_t>> top(std::size_t n) const;

  bool capped() const { return capped_; }
  std::size_t distinct() const { return counts_.size(); }

 private:
  std::size_t maxForms_;
  std::size_t maxBytes_;
  std::size_t bytes_ = 0;
  bool capped_ = false;
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::unordered_map<std::string, std::uint32_t, Hash, std::equal_to<>> counts_;
};

}  // namespace gloss
