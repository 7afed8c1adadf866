// The share of a text's words that a dictionary translates: the text cut
// into words as the translator cuts it and each word analysed by the
// translator's engine over the loaded tables.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "translator/code_table.hpp"
#include "translator/input_bytes.hpp"
#include "translator/rules/analysis_events.hpp"
#include "translator/rules/engine.hpp"
#include "translator/word_key.hpp"

namespace gloss {

struct Coverage {
  std::int64_t words = 0;
  std::int64_t translated = 0;
  std::int64_t guardedWords = 0;  // words whose derivation met a guard
  // A rule with a procedure the engine does not carry out fitted a form:
  // the translator's run would end at that word.
  bool unknownProcedure = false;
};

namespace coverage_detail {

// Keeps of the events only what the figures need.
class CountingReport final : public translator::AnalysisEvents {
 public:
  void analysis(const translator::AnalysisLine&) override {}
  void notice(const translator::Notice& n) override {
    if (n.kind == translator::NoticeKind::analysisLimit) guarded = true;
  }
  bool guarded = false;
};

struct IgnoreWords {
  void operator()(std::string_view, int) const {}
};

}  // namespace coverage_detail

// text: windows-1256, as the translator reads it. onWord(word, entry) is
// called for every word in text order: the word as it stands in the text
// (not cut to the 25 letters looked up) and the dictionary position of the
// first entry the engine reports for it, the one the page shows first (0
// when none).
template <translator::Capacities C, typename OnWord = coverage_detail::IgnoreWords>
Coverage measureCoverage(std::string_view text, const translator::CodeTable& table,
                         const translator::BasicDictionary<C>& d, const translator::BasicRuleTable<C>& rules,
                         OnWord&& onWord = {}) {
  const auto engine = std::make_unique<translator::BasicEngine<C>>(d, rules);
  struct Result {
    int firstEntry;
    bool guarded;
  };
  // A word's analysis depends on its coded form alone.
  std::unordered_map<std::string, Result> known;
  Coverage c;
  std::string word;
  auto finish = [&] {
    ++c.words;
    const translator::DictKey key = translator::wordKey(word, table);
    auto [it, fresh] = known.try_emplace(key.word.str(), Result{});
    if (fresh) {
      coverage_detail::CountingReport report;
      const translator::WordAnalysis a = engine->analyzeWord(key, false, report);
      it->second = {a.hitCount != 0 ? a.hits[0] : 0, report.guarded};
      c.unknownProcedure = c.unknownProcedure || a.unknownProcedure;
    }
    c.translated += it->second.firstEntry != 0 ? 1 : 0;
    c.guardedWords += it->second.guarded ? 1 : 0;
    onWord(std::string_view(word), it->second.firstEntry);
    word.clear();
  };
  for (const char ch : text) {
    const unsigned char b = translator::mapInputByte(static_cast<unsigned char>(ch));
    if (translator::isWordByte(b)) {
      word.push_back(static_cast<char>(b));
    } else if (!word.empty()) {
      finish();
    }
  }
  if (!word.empty()) finish();
  return c;
}

}  // namespace gloss
