#include "gloss/page/word_blocks.hpp"

#include "gloss/analysis/readings.hpp"

namespace gloss {

WordBlocks::WordBlocks(const Tables& tables, bool everyForm, Face& page, const KnownWords* known,
                       VocabList* vocab)
    : tables_(tables),
      analyzer_(std::make_unique<WordAnalyzer>(tables, everyForm)),
      page_(page),
      known_(known),
      vocab_(vocab) {}

void WordBlocks::word(const translator::Word& analysed, std::string_view display, bool cut) {
  const std::string_view key = analysed.view();
  const std::uint64_t hash = hashWord(key);
  RecentBlocks::Block b;
  if (recent_.find(key, hash, b)) {
    if (!b.translated && b.untranslatedCount != nullptr) UntranslatedForms::countAgain(*b.untranslatedCount);
  } else {
    makeBlock(analysed, hash, b);
  }
  ++figures_.words;
  if (b.translated) ++figures_.translated;
  page_.word(display, cut, b.translated, b.known, b.tail);
  if (vocab_ != nullptr) vocab_->word(display, cut, b.vocabRow);
}

void WordBlocks::makeBlock(const translator::Word& analysed, std::uint64_t hash, RecentBlocks::Block& b) {
  const std::string_view key = analysed.view();
  const WordResult& r = analyzer_->analyze(analysed);
  if (r.reachedLimit) ++warnings_.wordsAtLimit;
  warnings_.literalTemplates += r.literalTemplates;
  if (!r.unknownProcedure.empty() && warnings_.unknownProcedure.empty())
    warnings_.unknownProcedure = r.unknownProcedure;
  b.translated = r.hitCount > 0;
  if (known_ != nullptr) {
    orderReadings(r, readings_);
    // The lemma of a fixed expression the word begins is the last argument,
    // once expressions are found; until then a word begins none.
    b.known = knowsWord(*known_, tables_, key, readings_.empty() ? nullptr : readings_.front(), {});
  }
  if (vocab_ != nullptr && !b.known) b.vocabRow = vocab_->rowOf(r);
  tail_.clear();
  page_.wordTail(key, r, b.known, tail_);
  b.tail = tail_;
  if (!b.translated) b.untranslatedCount = untranslated_.add(key);
  // A word whose analysis warned is analysed again, so every time counts.
  if (!r.reachedLimit && r.literalTemplates == 0 && r.unknownProcedure.empty()) recent_.keep(key, hash, b);
}

}  // namespace gloss
