// The items of the fixed expressions (gloss/data/expression_list.hpp) a word
// of the text can stand for: the lemma of a reading, with the proclitics
// that reading took off, and the word as written. They are worked out once
// for a word and kept with its block, so a word that comes back is matched
// without its analysis.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "gloss/analysis/rule_cuts.hpp"
#include "gloss/analysis/word_analyzer.hpp"
#include "gloss/data/analysis_tables.hpp"
#include "gloss/data/expression_list.hpp"

namespace gloss {

// The items a word can stand for, as bytes: three a key, its number (low
// byte first) and the proclitics a reading took off (0 for the word as
// written). At most mostWordItems of them.
inline constexpr std::size_t wordItemBytes = 3;
inline constexpr std::size_t mostWordItems = 16;

// The word's items into out (emptied first): analysed is the word as the
// engine read it (windows-1256), result its analysis, cuts what each rule
// takes off.
void wordItems(const ExpressionList& list, const Tables& tables, const RuleCuts& cuts,
               std::string_view analysed, const WordResult& result, std::string& out);

// Whether a word of those items matches item.
bool matchesItem(std::string_view items, const ExpressionItem& item);

// The key of the n-th item of items.
inline std::uint16_t itemKey(std::string_view items, std::size_t n) {
  const auto lo = static_cast<unsigned char>(items[n * wordItemBytes]);
  const auto hi = static_cast<unsigned char>(items[n * wordItemBytes + 1]);
  return static_cast<std::uint16_t>(lo | (hi << 8));
}

}  // namespace gloss
