// The rule engine: every form the rules derive from a word, depth first, each
// looked up in the dictionary and reported.
#pragma once

#include <array>
#include <cstdint>

#include "translator/dictionary/lookup.hpp"
#include "translator/dictionary/table.hpp"
#include "translator/rules/analysis_events.hpp"
#include "translator/rules/procedures.hpp"
#include "translator/rules/rule_index.hpp"
#include "translator/rules/rule_table.hpp"

namespace translator {

inline constexpr int maxHits = described.hitsPerWord;
inline constexpr int maxAnalysisDepth = 64;
inline constexpr std::int32_t maxFormsPerWord = 100000;

// What the analysis of one word leaves besides its report.
struct WordAnalysis {
  int hitCount = 0;
  std::array<std::int32_t, hitsCeiling> hits{};  // the entries reported, in their order
  // A fitting rule had a procedure the engine does not carry out: the
  // analysis ended there, and so does the run.
  bool unknownProcedure = false;
};

template <Capacities C>
class BasicEngine {
 public:
  // Works out the indexes of the tables, which stay as they are while the
  // engine is in use.
  BasicEngine(const BasicDictionary<C>& dictionary, const BasicRuleTable<C>& rules)
      : dictionary_(dictionary), rules_(rules) {
    buildRuleIndex(rules_, ruleIndex_);
    buildDictIndex(dictionary_, dictIndex_);
  }

  // Analyses a word's form and every form derived from it, reporting each
  // new entry; with everyForm also the forms without an entry and the
  // entries found again.
  WordAnalysis analyzeWord(const DictKey& key, bool everyForm, AnalysisEvents& report);

 private:
  using Set = RuleSet<C>;

  bool alreadyReported(int p) const;
  // The rules from the word to the form being looked up.
  std::span<const int> chain() const {
    return {rulesApplied_.data() + 2, static_cast<std::size_t>(depth_ - 1)};
  }
  void lookUp(const DictKey& key, int viaRule);
  bool anyRuleWouldApply(const DictKey& key, const Set& tagRules) const;
  void reportGuard();
  void analyze(const DictKey& key, int viaRule, int tagsValue, const Set& tagRules);

  const BasicDictionary<C>& dictionary_;
  const BasicRuleTable<C>& rules_;
  RuleIndex<C> ruleIndex_;
  DictIndex<C> dictIndex_;

  // The word being analysed.
  AnalysisEvents* report_ = nullptr;
  bool everyForm_ = false;
  WordAnalysis result_;
  int depth_ = 0;
  std::int32_t forms_ = 0;  // forms analysed (derivation guard)
  bool guardReported_ = false;
  // Each level's buffer for the forms it derives.
  std::array<DictKey, maxAnalysisDepth + 1> derived_{};
  // The rule that derived each level's form (the word's level, 1, has none).
  std::array<int, maxAnalysisDepth + 2> rulesApplied_{};
};

using Engine = BasicEngine<described>;

// forms_ past the budget marks a word whose budget ran out: nothing
// more is derived for it.
inline constexpr std::int32_t budgetSpent = maxFormsPerWord + 1;

template <Capacities C>
WordAnalysis BasicEngine<C>::analyzeWord(const DictKey& key, bool everyForm, AnalysisEvents& report) {
  report_ = &report;
  everyForm_ = everyForm;
  result_ = WordAnalysis{};
  depth_ = 0;
  forms_ = 0;
  guardReported_ = false;
  if (const int value = tagValueOf(ruleIndex_, key.tags); value >= 0) {
    analyze(key, 0, value, ruleIndex_.byTags[value]);
  } else {
    // Tags that neither a word of the text nor a rule gives: a set of their own.
    analyze(key, 0, -1, rulesFittingTags(rules_, key.tags));
  }
  return result_;
}

template <Capacities C>
bool BasicEngine<C>::alreadyReported(int p) const {
  for (int i = 0; i < result_.hitCount; ++i) {
    if (result_.hits[i] == p) return true;
  }
  return false;
}

template <Capacities C>
void BasicEngine<C>::lookUp(const DictKey& key, int viaRule) {
  const int p = findIndexed(dictionary_, dictIndex_, key);
  if (p == 0) {
    if (everyForm_) report_->analysis({depth_, Mark::notFound, viaRule, key, 0, {}, chain()});
    return;
  }
  const std::string_view translation = dictionary_.entries[p].translation.view();
  if (alreadyReported(p)) {
    if (everyForm_) report_->analysis({depth_, Mark::foundAgain, viaRule, key, p, translation, chain()});
    return;
  }
  if (result_.hitCount == C.hitsPerWord) return;  // the first entries of a word stand; more are not reported
  report_->analysis({depth_, Mark::found, viaRule, key, p, translation, chain()});
  result_.hits[result_.hitCount++] = p;
}

// At the depth bound the guard takes effect only when some rule would still
// derive a form, so a derivation that just reaches the bound goes unreported.
template <Capacities C>
bool BasicEngine<C>::anyRuleWouldApply(const DictKey& key, const Set& tagRules) const {
  bool would = false;
  forEachRule(ruleIndex_, candidates(ruleIndex_, tagRules, key.word), [&](int r) {
    would = wouldApplyToFittingTags(rules_.rules[r], ruleIndex_.facts[r], key);
    return !would;
  });
  return would;
}

template <Capacities C>
void BasicEngine<C>::reportGuard() {
  if (guardReported_) return;
  guardReported_ = true;
  report_->notice({NoticeKind::analysisLimit, {}});
}

// tagsValue: the place of key's tags among the index's tag values, or -1 for
// tags that are none of them; tagRules: every rule whose tag condition they fit.
template <Capacities C>
void BasicEngine<C>::analyze(const DictKey& key, int viaRule, int tagsValue, const Set& tagRules) {
  if (forms_ >= maxFormsPerWord) {
    forms_ = budgetSpent;
    reportGuard();
    return;
  }
  ++forms_;
  ++depth_;
  rulesApplied_[static_cast<std::size_t>(depth_)] = viaRule;
  // Most forms have no entry, and the filter says so without a call.
  if (mayHaveEntry(dictIndex_, key)) {
    lookUp(key, viaRule);
  } else if (everyForm_) {
    report_->analysis({depth_, Mark::notFound, viaRule, key, 0, {}, chain()});
  }

  if (depth_ >= maxAnalysisDepth) {
    if (anyRuleWouldApply(key, tagRules)) reportGuard();
  } else {
    DictKey& derived =
        derived_[static_cast<std::size_t>(depth_)];  // this level's; the deeper call only reads it
    forEachRule(ruleIndex_, candidates(ruleIndex_, tagRules, key.word), [&](int r) {
      const RuleFacts& facts = ruleIndex_.facts[r];
      const Rule& rule = rules_.rules[r];
      bool literal = false;
      const Derivation d = facts.quick ? quickDerive(rule, facts, key, derived)
                                       : deriveForm(rule, facts, key, derived, literal);
      if (d == Derivation::none) return true;
      if (d == Derivation::unknownProcedure) {
        report_->notice({NoticeKind::unknownProcedure, rule.procedure.view()});
        result_.unknownProcedure = true;
        return false;
      }
      if (literal) report_->notice({NoticeKind::literalTemplate, {}});
      // The tag values are distinct strings: equal places, equal tags.
      const int derivedValue = ruleIndex_.newTagsValue[r];
      if (derivedValue != tagsValue || !sameWord(derived.word, key.word))
        analyze(derived, r, derivedValue, ruleIndex_.byTags[derivedValue]);
      return forms_ != budgetSpent && !result_.unknownProcedure;
    });
  }
  --depth_;
}

extern template class BasicEngine<described>;

}  // namespace translator
