// What the ranking of a word's readings reads of the text around the word:
// the kind of the word before it and whether a clause starts with it. The
// set is small and closed, so that a word's block can still be kept per
// form and context, and the tracker costs a byte compare a separator.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace gloss {

// The kind of the word before, as its first reading and its letters tell it.
enum class PreviousWord : std::uint8_t {
  other,           // a verb, a particle not below, or nothing found
  verbParticle,    // لم, لن, سوف, قد, لقد (also after و, ف)
  an,              // أن, إن without a shadda seen
  anna,            // أنّ, إنّ: the shadda written
  preposition,     // في, من, على, إلى, عن, ... standing alone
  articleNoun,     // a noun with the article
  indefiniteNoun,  // a noun without the article or a pronoun
  nameIntroducer,  // ابن, بن, أبو, أم, بنت
};
inline constexpr int previousWordKinds = 8;

// What a word tells the word after it: its kind, and whether a clause
// starts after it (ثم, لما, إذا, الذي, ...: the word after begins one).
struct FollowedBy {
  PreviousWord kind = PreviousWord::other;
  bool opensClause = false;

  // In one byte, for a kept block.
  [[nodiscard]] std::uint8_t code() const {
    return static_cast<std::uint8_t>(static_cast<unsigned>(kind) | (opensClause ? 8u : 0u));
  }
  static FollowedBy fromCode(std::uint8_t c) { return {static_cast<PreviousWord>(c & 7), (c & 8) != 0}; }
};

struct WordContext {
  PreviousWord previous = PreviousWord::other;
  bool clauseStart = true;  // after . ، ؛ : ! ? or a line end, or at the text's start

  // One byte for the key a word's block is kept under: 0 to 7 the previous
  // word's kind, 8 a clause start (the word before does not count then).
  [[nodiscard]] std::uint8_t code() const {
    return clauseStart ? static_cast<std::uint8_t>(previousWordKinds) : static_cast<std::uint8_t>(previous);
  }
  static WordContext fromCode(std::uint8_t c) {
    return c >= previousWordKinds ? WordContext{PreviousWord::other, true}
                                  : WordContext{static_cast<PreviousWord>(c), false};
  }
  friend bool operator==(const WordContext&, const WordContext&) = default;
};

inline constexpr std::size_t contextCodes = previousWordKinds + 1;

// For each context code, the code of the first context in which a word's
// readings come in the same order: all 0 when the order is the same in
// every context.
using OrderClasses = std::array<std::uint8_t, contextCodes>;

// Follows the text word by word: the separators say where a clause starts,
// each word (once read) what kind of word the next one follows.
class ContextTracker {
 public:
  // A character between words, as the text has it (UTF-8).
  void separator(std::string_view display);
  // The context of the word that comes now.
  [[nodiscard]] WordContext context() const { return context_; }
  // The word that came now: the next follows it.
  void word(FollowedBy w) { context_ = {w.opensClause ? PreviousWord::other : w.kind, w.opensClause}; }

 private:
  WordContext context_;
};

// Whether a character between words ends a clause.
bool endsClause(std::string_view display);

}  // namespace gloss
