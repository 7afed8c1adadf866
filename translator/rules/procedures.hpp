// Applying one rule to one word form: the tag condition, the word pattern
// with its letter slots and wildcard, the template, and the procedure.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <type_traits>

#include "translator/dictionary/table.hpp"
#include "translator/rules/rule_table.hpp"

namespace translator {

// Whether the tags fit the tag condition at positions 1 to 10. A condition
// position past the end of condTags accepts anything, like "."; a tag
// position past the end of tags fails every condition character but ".".
bool tagsFit(const ShortString<12>& condTags, const ShortString<12>& tags);

// What a word match binds: slot k (1 to 4) is slots[k - 1], "." when
// unbound, and the wildcard's letters, left where they are in the word.
struct Bound {
  std::array<char, 4> slots{'.', '.', '.', '.'};
  std::string_view star;
};

// The word match in general, whatever the shape of the pattern: literal
// letters, the letter slots 1 to 4 and the wildcard "*". The first mismatch
// settles the result: what the rest of the pattern would bind is of no use
// to anyone. The engine takes shorter ways for the common shapes.
bool matchWord(const ShortString<25>& pattern, const ShortString<25>& word, Bound& b);

// A pattern character that fits only the very same letter: not a slot, not a wildcard.
inline bool literalPatternChar(char c) { return c != '*' && (c < '1' || c > '4'); }

// What is worked out once about a rule's pattern and template, so that the
// match and the derived word take the short way where they can.
struct RuleFacts {
  std::uint8_t minLength = 0;  // the shortest word the pattern can fit
  std::uint8_t maxLength = 0;  // the longest (255: a "*" takes any number)
  // The pattern is literal letters around at most one "*": the match is two
  // compares. starAt is where its "*" stands, or -1.
  bool plainPattern = false;
  std::int8_t starAt = -1;
  // Otherwise a literal letter the word must have, if the pattern has one
  // whose place does not depend on the wildcards: anchorAt from the start,
  // or from the end when anchorFromEnd; -1 for none.
  std::int8_t anchorAt = -1;
  bool anchorFromEnd = false;
  char anchor = 0;
  std::int8_t templateStar = -1;  // the template's first "*", or -1
  bool templateSlots = false;     // no "*" in the template, but a "1"
  bool dotProcedure = false;      // the one procedure carried out

  // The shape of most rules: a plain pattern with one "*" and at most eight
  // letters on either side of it, a template with a "*" and at most eight
  // letters before it and sixteen after, the procedure ".". Such a rule
  // derives its form in a few word-wide loads and stores (quickDerive).
  bool quick = false;
  std::uint8_t patternHeadLength = 0;   // letters before the pattern's "*"
  std::uint8_t patternTailLength = 0;   // and after it
  std::uint8_t templateTailLength = 0;  // letters after the template's "*"
  std::uint64_t patternHead = 0;        // those letters, as the bytes of the word would load
  std::uint64_t patternTail = 0;
  std::uint64_t templateHead = 0;
  std::uint64_t patternHeadMask = 0;  // the bytes of a load that the letters take
  std::uint64_t patternTailMask = 0;
  std::uint64_t templateHeadMask = 0;
  std::array<char, 16> templateTail{};
};

RuleFacts ruleFacts(const Rule& rule);

enum class Derivation : std::uint8_t {
  none,              // the rule does not fit, or gives back the form itself
  derived,           // the rule derives a form
  unknownProcedure,  // the rule fits, and its procedure is not one the engine carries out
};

// The steps of a rule after the tag condition, for a key whose tags are
// known to fit the rule: the word match, the procedure and the derived form.
// derived is set for a fitting rule with the procedure "." even when it is
// key itself, which the caller checks; literal tells whether the template
// was taken as it stands, and the caller reports it.
Derivation deriveForm(const Rule& rule, const RuleFacts& facts, const DictKey& key, DictKey& derived,
                      bool& literal);
// deriveForm by the general word match, whatever the facts say.
Derivation deriveByMatch(const Rule& rule, const RuleFacts& facts, const DictKey& key, DictKey& derived,
                         bool& literal);

namespace quick_detail {

inline std::uint64_t load8(const char* p) {
  std::uint64_t v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

__extension__ using Word128 = unsigned __int128;

// The masks of the low n bytes, n from 0 to 8 and to 16.
inline constexpr std::array<std::uint64_t, 9> lowBytes64 = [] {
  std::array<std::uint64_t, 9> m{};
  for (std::size_t n = 1; n <= 8; ++n) m[n] = (m[n - 1] << 8) | 0xFF;
  return m;
}();
inline constexpr std::array<Word128, 17> lowBytes128 = [] {
  std::array<Word128, 17> m{};
  for (std::size_t n = 1; n <= 16; ++n) m[n] = (m[n - 1] << 8) | 0xFF;
  return m;
}();

// Sixteen bytes of a word, the first the lowest (on a little-endian machine).
inline Word128 load16(const char* p) {
  Word128 v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

}  // namespace quick_detail

// deriveForm for a rule whose facts are quick: the same result. The word is
// copied into a padded buffer first, so that every load and store below has
// a fixed width and stays inside a buffer; bytes past a string's length are
// never looked at.
inline Derivation quickDerive(const Rule& rule, const RuleFacts& f, const DictKey& key, DictKey& derived) {
  using namespace quick_detail;
  const std::size_t n = key.word.size();
  const std::size_t k = f.patternHeadLength;
  const std::size_t after = f.patternTailLength;
  // The word ends before the "*", or before what follows it.
  if (n <= k || n < k + after) return Derivation::none;
  const char* w = key.word.data();
  if ((load8(w) & f.patternHeadMask) != f.patternHead) return Derivation::none;
  if (after != 0) {
    // The last `after` letters, as the low bytes of a load that ends with the word.
    const std::uint64_t tail =
        n >= 8 ? load8(w + n - 8) >> (64 - 8 * after) : (load8(w) >> (8 * (n - after))) & f.patternTailMask;
    if (tail != f.patternTail) return Derivation::none;
  }
  // A "*" in the word where the pattern has its own: the two meet as
  // literals, which the general match sorts out.
  if (w[k] == '*') {
    bool literal = false;
    return deriveByMatch(rule, f, key, derived, literal);
  }
  const std::size_t star = n - k - after;
  const std::size_t head = static_cast<unsigned char>(f.templateStar);
  const std::size_t length = head + star + f.templateTailLength;
  if (n <= 8 && length <= 8) {
    // Words of up to eight letters, the most of them, in one register: the
    // wildcard's letters shifted down to the start, cut to their length,
    // raised past the template's head, the head and the tail put in around.
    std::uint64_t x = (load8(w) >> (8 * k)) & lowBytes64[star];
    x = (x << (8 * head)) | f.templateHead;
    if (f.templateTailLength != 0) x |= load8(f.templateTail.data()) << (8 * (head + star));
    char bytes[8];
    std::memcpy(bytes, &x, 8);
    derived.word.assign({bytes, 8});
    derived.word.truncate(length);
  } else if (n <= 16 && length <= 16 && f.templateTailLength <= 8) {
    // Up to sixteen letters the same way, in a 128-bit register.
    Word128 x = load16(w) >> (8 * k);
    x &= lowBytes128[star];
    x = (x << (8 * head)) | f.templateHead;
    if (f.templateTailLength != 0) x |= Word128{load8(f.templateTail.data())} << (8 * (head + star));
    char bytes[16];
    std::memcpy(bytes, &x, 16);
    derived.word.assign({bytes, 16});
    derived.word.truncate(length);
  } else {
    // The whole word goes where its wildcard's letters follow the
    // template's head; the head then takes the bytes before them.
    char buffer[8 + 8 + 25 + 16 + 7]{};
    char* const out = buffer + 8;
    std::memcpy(out + head - k, w, 25);
    std::uint64_t first = load8(out);
    first = (first & ~f.templateHeadMask) | f.templateHead;
    std::memcpy(out, &first, 8);
    std::memcpy(out + head + star, f.templateTail.data(), 16);
    derived.word.assign({out, 25});
    derived.word.truncate(length);
  }
  // The whole string at once: a copy member by member takes a dozen steps.
  static_assert(std::is_trivially_copyable_v<ShortString<12>>);
  std::memcpy(static_cast<void*>(&derived.tags), &rule.newTags, sizeof derived.tags);
  return Derivation::derived;
}

// Whether the rule would derive a form from key, whose tags fit it, other
// than key itself, without reporting anything: a fitting rule with an
// unknown procedure counts as deriving one.
bool wouldApplyToFittingTags(const Rule& rule, const RuleFacts& facts, const DictKey& key);

}  // namespace translator
