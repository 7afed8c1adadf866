/*
 * Analyses one word at a time and gathers what is reported about it into a single result that is
 * used again for the next word. analyze() empties the result, then passes this object to the cache
 * as the receiver of events; analysis() and notice() fill the result while that call runs.
 */
#include "gloss/analysis/word_analyzer.hpp"

#include "translator/word_key.hpp"

namespace gloss {

WordAnalyzer::WordAnalyzer(const Tables& tables, bool everyForm)
    : tables_(tables),
      everyForm_(everyForm),
      engine_(std::make_unique<translator::BasicEngine<capacities>>(tables.dictionary, tables.rules)),
      cache_(std::make_unique<translator::AnalysisCache>(cachedWords, cachedRecordBytes)) {}

// The reference returned is to result_, which the next call overwrites: a caller copies whatever
// must last longer.
const WordResult& WordAnalyzer::analyze(const translator::Word& word) {
  result_.lines.clear();
  result_.chains.clear();
  result_.hitCount = 0;
  result_.linesCut = false;
  result_.reachedLimit = false;
  result_.literalTemplates = 0;
  result_.unknownProcedure.clear();

  // The very key translator asks the engine for.
  const translator::DictKey key = translator::wordKey(word.view(), tables_.codeTable);
  // The engine reports to the receiver the cache hands it, not to this object directly.
  const translator::WordAnalysis a = cache_->analyze(
      key, everyForm_, *this,
      [&](translator::AnalysisEvents& r) { return engine_->analyzeWord(key, everyForm_, r); });
  result_.hitCount = a.hitCount;
  return result_;
}

void WordAnalyzer::analysis(const translator::AnalysisLine& line) {
  // The entries found always stay; the trace around them may be cut.
  if (result_.lines.size() >= maxTraceLines && line.mark != translator::Mark::found) {
    result_.linesCut = true;
    return;
  }
  const Gloss* readings = line.entry != 0 ? &tables_.gloss(line.entry) : nullptr;
  // Taken before the insert: with 5 rules stored and a chain of 2, the line gets start 5 and
  // length 2. An offset stays right when chains grows and moves its memory, where a pointer would
  // not.
  const auto start = static_cast<std::uint32_t>(result_.chains.size());
  result_.chains.insert(result_.chains.end(), line.chain.begin(), line.chain.end());
  result_.lines.push_back({line.level, line.mark, line.rule, line.form, line.entry, readings, start,
                           static_cast<std::uint32_t>(line.chain.size())});
}

void WordAnalyzer::notice(const translator::Notice& notice) {
  switch (notice.kind) {
    case translator::NoticeKind::analysisLimit:
      result_.reachedLimit = true;
      return;
    case translator::NoticeKind::literalTemplate:
      ++result_.literalTemplates;
      return;
    case translator::NoticeKind::unknownProcedure:
      result_.unknownProcedure.assign(notice.procedure);
      return;
  }
}

}  // namespace gloss
