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

// A word's block is kept under its form alone when its readings come in the
// same order whatever the context (most words: those with one reading, and
// those whose order nothing around them changes), else under the form and
// its context; and where the text gives the word vowel marks, which the
// ranking weighs, under its characters too. So a word is looked up under
// its form first, then under its form and context.
void WordBlocks::word(const translator::Word& analysed, std::string_view display, bool cut) {
  const std::string_view form = analysed.view();
  const WordContext context = context_.context();
  RecentBlocks::Block b;
  bool found = false;
  std::uint64_t hash = 0;
  if (ranker_ == nullptr) {
    hash = hashWord(form);
    found = recent_.find(form, hash, b);
  } else {
    const bool marks = hasMarks(display);
    formKey_.assign(form);
    if (marks) formKey_.append("\x01").append(display);
    contextKey_.assign(form);
    contextKey_.push_back('\0');
    contextKey_.push_back(static_cast<char>(context.code()));
    if (marks) contextKey_.append(display);
    hash = hashWord(formKey_);
    found = recent_.find(formKey_, hash, b);
    if (!found) {
      hash = hashWord(contextKey_);
      found = recent_.find(contextKey_, hash, b);
    }
  }
  if (found) {
    if (!b.translated && b.untranslatedCount != nullptr) UntranslatedForms::countAgain(*b.untranslatedCount);
  } else {
    makeBlock(analysed, display, context, b);
  }
  context_.word(FollowedBy::fromCode(b.kind));
  ++figures_.words;
  if (b.translated) ++figures_.translated;
  page_.word(display, cut, b.translated, b.tail);
}

void WordBlocks::makeBlock(const translator::Word& analysed, std::string_view display, WordContext context,
                           RecentBlocks::Block& b) {
  const std::string_view form = analysed.view();
  const WordResult& r = analyzer_->analyze(analysed);
  if (r.reachedLimit) ++warnings_.wordsAtLimit;
  warnings_.literalTemplates += r.literalTemplates;
  if (!r.unknownProcedure.empty() && warnings_.unknownProcedure.empty())
    warnings_.unknownProcedure = r.unknownProcedure;
  const WordText text{form, display};
  const bool formsOwn = orderReadings(r, ranker_.get(), text, context, readings_);
  tail_.clear();
  page_.wordTail(r, readings_, ranker_ != nullptr, tail_);
  b.tail = tail_;
  b.translated = r.hitCount > 0;
  b.kind =
      ranker_ != nullptr ? ranker_->kindOf(text, r, readings_.empty() ? nullptr : &readings_[0]).code() : 0;
  if (!b.translated) b.untranslatedCount = untranslated_.add(form);
  // A word whose analysis warned is analysed again, so every time counts.
  if (r.reachedLimit || r.literalTemplates != 0 || !r.unknownProcedure.empty()) return;
  const std::string_view key = ranker_ == nullptr ? form
                               : formsOwn         ? std::string_view(formKey_)
                                                  : contextKey_;
  recent_.keep(key, hashWord(key), b);
}

}  // namespace gloss
