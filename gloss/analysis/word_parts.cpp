#include "gloss/analysis/word_parts.hpp"

#include <array>
#include <cstddef>
#include <optional>

#include "gloss/text/windows1256.hpp"

namespace gloss {

namespace {

// The vowel marks and the tatweel of windows-1256: no letters of a part.
bool markByte(unsigned char b) {
  return b == 0xF0 || b == 0xF1 || b == 0xF2 || b == 0xF3 || b == 0xF5 || b == 0xF6 || b == 0xF8 ||
         b == 0xFA || b == 0xDC;
}

// The part a rule's cut makes, and whether it stands before the stem; none
// for a rule that cuts nothing (a word class, a weak stem led back to its
// past stem, a spelling, the ة written ت before a pronoun).
struct PartOfCut {
  PartKind kind;
  bool front;
};

std::optional<PartOfCut> partOf(const RuleCut& cut) {
  using P = CutParts;
  if (cut.tehAsFeminine) return std::nullopt;
  const std::uint16_t p = cut.part;
  if (p & P::conjunction) return PartOfCut{PartKind::conjunction, true};
  if (p & P::future) return PartOfCut{PartKind::future, true};
  if (p & P::preposition) return PartOfCut{PartKind::preposition, true};
  if (p & P::article) return PartOfCut{PartKind::article, true};
  if (p & P::personPrefix) return PartOfCut{PartKind::personPrefix, true};
  if (p & (P::pronoun | P::prepPronoun)) return PartOfCut{PartKind::pronoun, false};
  if (p & P::personEnding) return PartOfCut{PartKind::personEnding, false};
  if (p & P::numberEnding) return PartOfCut{PartKind::numberEnding, false};
  if (p & P::feminine) return PartOfCut{PartKind::feminine, false};
  if (p & P::nisba) return PartOfCut{PartKind::nisba, false};
  return std::nullopt;
}

// A letter of the form being derived: its place in the text, or -1 for one
// a template put in.
using Letter = int;

}  // namespace

std::vector<Part> partsOf(std::string_view word, std::span<const int> chain, const RuleCuts& rules) {
  const auto whole = [&] { return std::vector<Part>{{PartKind::stem, utf8FromWindows1256(word)}}; };
  // A word past the key's length was analysed in part: it is shown whole.
  if (word.empty() || word.size() > translator::DictKey{}.word.capacity) return whole();

  // The form as the chain derives it, letter by letter.
  std::vector<Letter> form;
  form.reserve(word.size() + 8);
  for (std::size_t i = 0; i < word.size(); ++i) form.push_back(static_cast<Letter>(i));
  std::vector<int> cutOf(word.size(), -1);  // the cut each text letter went with
  std::vector<PartKind> cuts;

  for (const int r : chain) {
    if (!rules.has(r)) return whole();
    const RuleCut& rule = rules.of(r);
    if (rule.wholeWord) continue;  // a whole-word rewrite cuts nothing
    const std::optional<PartOfCut> part = partOf(rule);
    for (const bool front : {true, false}) {
      const std::size_t taken = front ? rule.frontTaken : rule.backTaken;
      const std::size_t put = front ? rule.frontPut : rule.backPut;
      const bool isCut = part && part->front == front && taken > 0;
      // Not the word the chain was found for, if it is too short. Letters the
      // rule keeps at that end stand between the end and the cut.
      const std::size_t kept = front ? rule.frontKept : rule.backKept;
      if (taken + kept > form.size()) return whole();
      const auto at = front ? form.begin() + static_cast<std::ptrdiff_t>(kept)
                            : form.end() - static_cast<std::ptrdiff_t>(kept + taken);
      bool tookText = false;
      for (auto i = at; i != at + static_cast<std::ptrdiff_t>(taken); ++i) {
        if (*i >= 0 && isCut) {
          cutOf[static_cast<std::size_t>(*i)] = static_cast<int>(cuts.size());
          tookText = true;
        }
      }
      if (tookText) cuts.push_back(part->kind);
      const auto after = form.erase(at, at + static_cast<std::ptrdiff_t>(taken));
      form.insert(after, put, Letter{-1});
    }
  }

  // The text's letters in order, each with its cut or the stem.
  std::vector<Part> parts;
  int current = -2;
  for (std::size_t i = 0; i < word.size(); ++i) {
    if (markByte(static_cast<unsigned char>(word[i]))) continue;
    const int c = cutOf[i];
    const std::string_view letter = windows1256Utf8(static_cast<unsigned char>(word[i]));
    if (parts.empty() || c != current) {
      parts.push_back({c < 0 ? PartKind::stem : cuts[static_cast<std::size_t>(c)], {}});
      current = c;
    }
    parts.back().letters += letter;
  }
  return parts;
}

std::string partsText(const std::vector<Part>& parts) {
  std::string s;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i != 0) s += '+';
    s += parts[i].letters;
  }
  return s;
}

}  // namespace gloss
