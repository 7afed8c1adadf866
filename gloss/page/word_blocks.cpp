#include "gloss/page/word_blocks.hpp"

#include "gloss/page/expression_items.hpp"

namespace gloss {

WordBlocks::WordBlocks(const Tables& tables, bool everyForm, Face& page, const ExpressionList* expressions)
    : tables_(tables),
      analyzer_(std::make_unique<WordAnalyzer>(tables, everyForm)),
      page_(page),
      expressions_(expressions != nullptr && !expressions->empty() ? expressions : nullptr),
      units_(expressions_, page) {}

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
  units_.word(display, cut, b.translated, b.tail, b.items);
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
  items_.clear();
  if (expressions_ != nullptr) wordItems(*expressions_, tables_, key, r, items_);
  b.items = items_;
  b.translated = r.hitCount > 0;
  if (!b.translated) b.untranslatedCount = untranslated_.add(key);
  // A word whose analysis warned is analysed again, so every time counts.
  if (!r.reachedLimit && r.literalTemplates == 0 && r.unknownProcedure.empty()) recent_.keep(key, hash, b);
}

}  // namespace gloss
