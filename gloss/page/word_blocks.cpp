#include "gloss/page/word_blocks.hpp"

#include <array>
#include <cstring>

#include "gloss/page/expression_items.hpp"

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

WordBlocks::WordBlocks(const Tables& tables, bool everyForm, Face& page, ReadingOrder order,
                       const KnownWords* known, VocabList* vocab, const ExpressionList* expressions)
    : tables_(tables),
      analyzer_(std::make_unique<WordAnalyzer>(tables, everyForm)),
      ranker_(order == ReadingOrder::ranked ? std::make_unique<Ranker>(tables) : nullptr),
      page_(page),
      known_(known),
      vocab_(vocab),
      expressions_(expressions != nullptr && !expressions->empty() ? expressions : nullptr),
      cuts_(expressions_ != nullptr ? std::make_unique<RuleCuts>(tables) : nullptr),
      units_(expressions_, page) {}

// With a ranking, a word's block is kept under its form, and where the text
// gives the word vowel marks, which the ranking weighs, under its
// characters too. A word whose readings come in the same order whatever the
// context (most words: those with one reading, and those whose order
// nothing around them changes) keeps its tail; any other keeps the pieces of
// its tail and the order of its readings in each context, and its tail is
// put together from them: [n] [the kind of the word in each context, with
// knownBit when the reader knows it there] [with a vocabulary: what it
// counts as in each context, 4 bytes each] [the order in each context, n
// bytes each] [the pieces].
constexpr std::uint8_t piecesKind = 0x80;
constexpr std::uint8_t knownBit = 0x40;

std::size_t WordBlocks::ordersAt() const {
  return 1 + contextCodes + (vocab_ != nullptr ? contextCodes * sizeof(std::int32_t) : 0);
}

void WordBlocks::learnerFacts(std::string_view form, const Reading* first, RecentBlocks::Block& b) {
  // No unit's lemma: units are found after the block is made, its short
  // gloss and its sense in the vocabulary with it (expression_units.hpp).
  b.known = known_ != nullptr && knowsWord(*known_, tables_, form, first, {});
  b.vocabSense = VocabList::noSense;
  if (vocab_ != nullptr && !b.known && first != nullptr) b.vocabSense = vocab_->senseOf(*first);
}

void WordBlocks::word(const translator::Word& analysed, std::string_view display, bool cut) {
  const std::string_view form = analysed.view();
  const WordContext context = context_.context();
  RecentBlocks::Block b;
  bool found = false;
  if (ranker_ == nullptr) {
    found = recent_.find(form, hashWord(form), b);
  } else {
    formKey_.assign(form);
    if (hasMarks(display)) formKey_.append("\x01").append(display);
    found = recent_.find(formKey_, hashWord(formKey_), b);
    if (found && b.kind == piecesKind) {
      const std::size_t n = static_cast<unsigned char>(b.tail[0]);
      const std::size_t code = context.code();
      const auto* bytes = reinterpret_cast<const std::uint8_t*>(b.tail.data());
      const std::size_t orders = ordersAt();
      b.kind = static_cast<std::uint8_t>(bytes[1 + code] & ~knownBit);
      b.known = (bytes[1 + code] & knownBit) != 0;
      if (vocab_ != nullptr)
        std::memcpy(&b.vocabSense, bytes + 1 + contextCodes + code * sizeof(std::int32_t),
                    sizeof(std::int32_t));
      const std::span<const std::uint8_t> order(bytes + orders + code * n, n);
      assembled_.clear();
      page_.assembleTail(b.tail.substr(orders + contextCodes * n), order, b.known, assembled_);
      b.tail = assembled_;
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
  units_.word(display, cut, b.translated, b.known, b.tail, b.items);
  if (vocab_ != nullptr) vocab_->word(display, cut, b.vocabSense);
}

void WordBlocks::makeBlock(const translator::Word& analysed, std::string_view display, WordContext context,
                           RecentBlocks::Block& b) {
  const std::string_view form = analysed.view();
  const WordResult& r = analyzer_->analyze(analysed);
  if (r.reachedLimit) ++warnings_.wordsAtLimit;
  warnings_.literalTemplates += r.literalTemplates;
  if (!r.unknownProcedure.empty() && warnings_.unknownProcedure.empty())
    warnings_.unknownProcedure = r.unknownProcedure;
  // The expression items the word can stand for, whatever the order of its
  // readings, kept with its block.
  items_.clear();
  if (expressions_ != nullptr) wordItems(*expressions_, tables_, *cuts_, form, r, items_);
  b.items = items_;
  b.translated = r.hitCount > 0;
  if (!b.translated) b.untranslatedCount = untranslated_.add(form);
  // A word whose analysis warned is analysed again, so every time counts.
  const bool keep = !r.reachedLimit && r.literalTemplates == 0 && r.unknownProcedure.empty();
  tail_.clear();
  if (ranker_ == nullptr) {
    orderReadings(r, readings_);
    learnerFacts(form, readings_.empty() ? nullptr : &readings_[0], b);
    page_.wordTail(form, r, readings_, false, b.known, tail_);
    b.tail = tail_;
    if (keep) recent_.keep(form, hashWord(form), b);
    return;
  }
  const WordText text{form, display};
  orderReadings(r, engineOrder_);
  readings_ = engineOrder_;
  const OrderClasses classes = ranker_->rank(r, text, context, readings_);
  bool piecesMade = false;
  if (classes != OrderClasses{}) {
    comesFirst_.assign(engineOrder_.size(), false);
    for (std::size_t c = 0; c < contextCodes; ++c) comesFirst_[ranker_->orderIn(c)[0]] = true;
    piecesMade = page_.tailPieces(form, r, engineOrder_, comesFirst_, pieces_);
  }
  if (!piecesMade) {
    // The known words and the vocabulary follow the reading shown first
    // here, ranked in this context.
    learnerFacts(form, readings_.empty() ? nullptr : &readings_[0], b);
    page_.wordTail(form, r, readings_, true, b.known, tail_);
    b.tail = tail_;
    b.kind = ranker_->kindOf(text, r, readings_.empty() ? nullptr : &readings_[0]).code();
    // An order that depends on the context is kept only in pieces.
    if (keep && classes == OrderClasses{}) recent_.keep(formKey_, hashWord(formKey_), b);
    return;
  }
  const std::size_t n = engineOrder_.size();
  const std::size_t orders = ordersAt();
  kept_.assign(orders, '\0');
  kept_[0] = static_cast<char>(n);
  // What the next word follows, whether the reader knows the word and what
  // the vocabulary counts it as, once for each reading that comes first.
  std::array<int, contextCodes> kindOfFirst{};
  std::array<std::int32_t, contextCodes> senseOfFirst{};
  std::array<std::size_t, contextCodes> firsts{};
  std::size_t distinct = 0;
  for (std::size_t c = 0; c < contextCodes; ++c) {
    const std::span<const std::size_t> order = ranker_->orderIn(c);
    std::size_t k = 0;
    while (k < distinct && firsts[k] != order[0]) ++k;
    if (k == distinct) {
      firsts[distinct] = order[0];
      const Reading& first = engineOrder_[order[0]];
      RecentBlocks::Block facts;
      learnerFacts(form, &first, facts);
      kindOfFirst[distinct] = ranker_->kindOf(text, r, &first).code() | (facts.known ? knownBit : 0);
      senseOfFirst[distinct++] = facts.vocabSense;
    }
    kept_[1 + c] = static_cast<char>(kindOfFirst[k]);
    if (vocab_ != nullptr)
      std::memcpy(kept_.data() + 1 + contextCodes + c * sizeof(std::int32_t), &senseOfFirst[k],
                  sizeof(std::int32_t));
    for (const std::size_t i : order) kept_.push_back(static_cast<char>(i));
  }
  kept_.append(pieces_);
  const std::size_t code = context.code();
  const auto here = static_cast<std::uint8_t>(kept_[1 + code]);
  b.kind = static_cast<std::uint8_t>(here & ~knownBit);
  b.known = (here & knownBit) != 0;
  if (vocab_ != nullptr)
    std::memcpy(&b.vocabSense, kept_.data() + 1 + contextCodes + code * sizeof(std::int32_t),
                sizeof(std::int32_t));
  page_.assembleTail(pieces_,
                     std::span<const std::uint8_t>(
                         reinterpret_cast<const std::uint8_t*>(kept_.data()) + orders + code * n, n),
                     b.known, tail_);
  b.tail = tail_;
  if (keep) {
    RecentBlocks::Block k = b;
    k.tail = kept_;
    k.kind = piecesKind;
    recent_.keep(formKey_, hashWord(formKey_), k);
  }
}

}  // namespace gloss
