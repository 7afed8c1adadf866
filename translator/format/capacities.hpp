// How much the translator's tables hold. translator itself uses exactly the
// described sizes; another front end may load larger tables through the
// same engine by giving the tables other capacities.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace translator {

// The most entries the analysis of one word may report under any capacities.
inline constexpr int hitsCeiling = 64;

struct Capacities {
  int dictEntries = 500;
  int rules = 200;
  std::size_t translationLength = 25;  // at most 255, like every short string
  // Slots of the dictionary's hash: a power of two, over twice dictEntries,
  // so that a probe ends soon at an empty slot.
  std::size_t dictSlots = 1024;
  // Entries the analysis of one word reports; those found after them are
  // not reported. At most hitsCeiling.
  int hitsPerWord = 10;

  // Whether the sizes fit one another (checked where a table is declared).
  [[nodiscard]] constexpr bool consistent() const {
    return dictEntries >= 1 && rules >= 1 && translationLength >= 1 && translationLength <= 255 &&
           (dictSlots & (dictSlots - 1)) == 0 && dictSlots > 2 * static_cast<std::size_t>(dictEntries) &&
           hitsPerWord >= 1 && hitsPerWord <= hitsCeiling;
  }
};

inline constexpr Capacities described{};
inline constexpr int maxDictEntries = described.dictEntries;
inline constexpr int maxRules = described.rules;

// A position in a table of n entries: 16 bits while they suffice, as the
// described tables have it.
template <int n>
using PositionFor = std::conditional_t<(n < 32767), std::int16_t, std::int32_t>;

}  // namespace translator
