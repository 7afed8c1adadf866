#include "gloss/page/word_blocks.hpp"

namespace gloss {

WordBlocks::WordBlocks(const Tables& tables, bool everyForm, Face& page)
    : analyzer_(std::make_unique<WordAnalyzer>(tables, everyForm)), page_(page) {}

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
  page_.word(key, display, cut, b.translated, b.tail);
}

void WordBlocks::makeBlock(const translator::Word& analysed, std::uint64_t hash, RecentBlocks::Block& b) {
  const std::string_view key = analysed.view();
  const WordResult& r = analyzer_->analyze(analysed);
  if (r.reachedLimit) ++warnings_.wordsAtLimit;
  warnings_.literalTemplates += r.literalTemplates;
  if (!r.unknownProcedure.empty() && warnings_.unknownProcedure.empty())
    warnings_.unknownProcedure = r.unknownProcedure;
  tail_.clear();
  page_.wordTail(key, r, tail_);
  b.tail = tail_;
  b.translated = r.hitCount > 0;
  if (!b.translated) b.untranslatedCount = untranslated_.add(key);
  // A word whose analysis warned is analysed again, so every time counts.
  if (!r.reachedLimit && r.literalTemplates == 0 && r.unknownProcedure.empty()) recent_.keep(key, hash, b);
}

}  // namespace gloss
