// The forms whose details the page has written, so that a later word of the
// same form gets only a reference to them: each form with the id of its
// first block, the word as that block shows it and the readings its details
// list, in their order. A set of fixed size: past it, a new form's details
// are written wherever it stands, so the memory is the same however many
// forms a text has.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace gloss {

class WrittenDetails {
 public:
  static constexpr std::size_t defaultForms = std::size_t{1} << 15;
  static constexpr std::size_t defaultBytes = std::size_t{1} << 20;

  struct Written {
    std::uint32_t id = 0;
    std::string_view display;  // as the first block shows the word
    std::span<const std::uint32_t> readings;
  };

  explicit WrittenDetails(std::size_t forms = defaultForms, std::size_t bytes = defaultBytes);

  // The details written for form (whose hashWord is hash), if any.
  bool find(std::string_view form, std::uint64_t hash, Written& written) const;
  // Records the details of form as written under id; false, recording
  // nothing, once the set is full.
  bool add(std::string_view form, std::uint64_t hash, std::string_view display,
           std::span<const std::uint32_t> readings, std::uint32_t id);
  std::size_t size() const { return records_.size(); }

 private:
  struct Record {
    std::uint64_t hash;
    std::uint32_t at;      // where its form and display lie in the bytes
    std::uint32_t keysAt;  // where its readings lie in the keys
    std::uint32_t id;
    std::uint16_t formSize, displaySize, readings;
  };
  std::size_t slotOf(std::string_view form, std::uint64_t hash) const;

  std::size_t capacity_;
  std::size_t byteBudget_;
  // Grown as forms come, up to their budgets: a short text takes little.
  std::vector<char> bytes_;
  std::size_t keyBudget_;
  std::vector<std::uint32_t> keys_;
  std::vector<Record> records_;
  std::vector<std::uint32_t> slots_;  // record + 1, 0 empty; twice the capacity, a power of two
};

}  // namespace gloss
