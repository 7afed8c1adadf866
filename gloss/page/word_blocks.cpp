#include "gloss/page/word_blocks.hpp"

namespace gloss {

namespace {

// Whether a word's characters carry a vowel mark or shadda (U+064B to
// U+0652, U+0670), which the ranking weighs.
bool hasMarks(std::string_view display) {
  for (std::size_t i = 0; i + 1 < display.size(); ++i) {
    const auto b = static_cast<unsigned char>(display[i + 1]);
    if (display[i] == '\xD9' && ((b >= 0x8B && b <= 0x92) || b == 0xB0)) return true;
  }
  return false;
}

}  // namespace

WordBlocks::WordBlocks(const Tables& tables, bool everyForm, PageWriter& page, ReadingOrder order)
    : analyzer_(std::make_unique<WordAnalyzer>(tables, everyForm)),
      ranker_(order == ReadingOrder::ranked ? std::make_unique<Ranker>(tables) : nullptr),
      page_(page) {}

void WordBlocks::word(const translator::Word& analysed, std::string_view display, bool cut) {
  const std::string_view form = analysed.view();
  const WordContext context = context_.context();
  // The engine's analysis is the form's alone; its ranked order also
  // depends on the context and on the marks the text gives the word, so a
  // block is kept under all three.
  std::string_view key = form;
  if (ranker_ != nullptr) {
    key_.assign(form);
    key_.push_back('\0');
    key_.push_back(static_cast<char>(context.code()));
    if (hasMarks(display)) key_.append(display);
    key = key_;
  }
  const std::uint64_t hash = hashWord(key);
  RecentBlocks::Block b;
  if (recent_.find(key, hash, b)) {
    if (!b.translated && b.untranslatedCount != nullptr) UntranslatedForms::countAgain(*b.untranslatedCount);
  } else {
    makeBlock(analysed, display, context, hash, b);
  }
  context_.word(FollowedBy::fromCode(b.kind));
  ++figures_.words;
  if (b.translated) ++figures_.translated;
  page_.word(display, cut, b.translated, b.tail);
}

void WordBlocks::makeBlock(const translator::Word& analysed, std::string_view display, WordContext context,
                           std::uint64_t hash, RecentBlocks::Block& b) {
  const std::string_view form = analysed.view();
  const WordResult& r = analyzer_->analyze(analysed);
  if (r.reachedLimit) ++warnings_.wordsAtLimit;
  warnings_.literalTemplates += r.literalTemplates;
  if (!r.unknownProcedure.empty() && warnings_.unknownProcedure.empty())
    warnings_.unknownProcedure = r.unknownProcedure;
  const WordText text{form, display};
  orderReadings(r, ranker_.get(), text, context, readings_);
  tail_.clear();
  page_.wordTail(r, readings_, ranker_ != nullptr, tail_);
  b.tail = tail_;
  b.translated = r.hitCount > 0;
  b.kind =
      ranker_ != nullptr ? ranker_->kindOf(text, r, readings_.empty() ? nullptr : &readings_[0]).code() : 0;
  if (!b.translated) b.untranslatedCount = untranslated_.add(form);
  // A word whose analysis warned is analysed again, so every time counts.
  if (!r.reachedLimit && r.literalTemplates == 0 && r.unknownProcedure.empty())
    recent_.keep(ranker_ != nullptr ? std::string_view(key_) : form, hash, b);
}

}  // namespace gloss
