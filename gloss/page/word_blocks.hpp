// The stage between the text and the page: each word the text hands on
// becomes its block on the page, analysed anew or taken from the blocks of
// the words seen last, and is counted for the summary and the warnings.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "gloss/analysis/known_words.hpp"
#include "gloss/analysis/readings.hpp"
#include "gloss/analysis/rule_cuts.hpp"
#include "gloss/analysis/word_analyzer.hpp"
#include "gloss/data/analysis_tables.hpp"
#include "gloss/data/expression_list.hpp"
#include "gloss/page/expression_units.hpp"
#include "gloss/page/face.hpp"
#include "gloss/page/recent_blocks.hpp"
#include "gloss/page/untranslated_forms.hpp"
#include "gloss/page/vocab_list.hpp"
#include "gloss/text/text_splitter.hpp"

namespace gloss {

// What the analysis of a text warned of.
struct AnalysisWarnings {
  std::int64_t wordsAtLimit = 0;      // words whose derivation reached its bounds
  std::int64_t literalTemplates = 0;  // templates given as they stand
  std::string unknownProcedure;       // the first procedure the engine does not carry out
};

class WordBlocks final : public TextSink {
 public:
  // everyForm: the analysis shows every form the rules derive (the debug page);
  // order: the order of a word's readings; known: the words the reader knows
  // (--known), or null; vocab: the vocabulary the words go into (--vocab), or
  // null; expressions: the fixed expressions whose words become units, or
  // null.
  WordBlocks(const Tables& tables, bool everyForm, Face& page, ReadingOrder order = ReadingOrder::ranked,
             const KnownWords* known = nullptr, VocabList* vocab = nullptr,
             const ExpressionList* expressions = nullptr);

  void word(const translator::Word& analysed, std::string_view display, bool cut) override;
  void separator(std::string_view display) override {
    context_.separator(display);
    units_.separator(display);
    if (vocab_ != nullptr) vocab_->separator(display);
  }

  // The end of the text: the words held for a unit go to the face.
  void finish() {
    units_.finish();
    if (vocab_ != nullptr) vocab_->finish();
  }

  const PageFigures& figures() const { return figures_; }
  const UntranslatedForms& untranslated() const { return untranslated_; }
  const AnalysisWarnings& warnings() const { return warnings_; }

 private:
  // The block of a word the recent blocks do not hold; kept among them
  // unless its analysis warned.
  void makeBlock(const translator::Word& analysed, std::string_view display, WordContext context,
                 RecentBlocks::Block& block);
  // Whether the reader knows the word whose reading shown first is first
  // (null: none), and what the vocabulary counts it as.
  void learnerFacts(std::string_view form, const Reading* first, RecentBlocks::Block& block);
  // Where the orders begin in what is kept of a word in pieces.
  [[nodiscard]] std::size_t ordersAt() const;

  const Tables& tables_;
  std::unique_ptr<WordAnalyzer> analyzer_;
  std::unique_ptr<Ranker> ranker_;  // null: the engine's order
  ContextTracker context_;
  std::vector<Reading> readings_;
  // With a ranking: the key a block is kept under (the form, and the word's
  // characters when they carry marks), the readings in the engine's order,
  // the pieces of a tail, what is kept of a word in pieces, a tail put
  // together.
  std::string formKey_;
  std::vector<Reading> engineOrder_;
  std::vector<bool> comesFirst_;
  std::string pieces_, kept_, assembled_;
  Face& page_;
  const KnownWords* known_;
  VocabList* vocab_;
  const ExpressionList* expressions_;
  std::unique_ptr<RuleCuts> cuts_;  // what each rule takes off, for the expressions' proclitics
  ExpressionUnits units_;
  RecentBlocks recent_;
  std::string tail_;
  std::string items_;
  PageFigures figures_;
  UntranslatedForms untranslated_;
  AnalysisWarnings warnings_;
};

}  // namespace gloss
