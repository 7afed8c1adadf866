#include "gloss/analysis/word_parts.hpp"

#include <array>
#include <cstddef>
#include <optional>

#include "gloss/text/windows1256.hpp"
#include "translator/rules/procedures.hpp"

namespace gloss {

namespace {

// What a rule takes off, told by the mark of its condition that its new tags
// no longer carry (each affix is stripped once, and its mark goes with it),
// and by the side of the word it works at. A rule that consumes no such mark
// (a word class, a weak stem led back to its past stem, a spelling) cuts
// nothing: the letters it rewrites stay the stem's.
struct CutKind {
  char mark;
  bool front;
  PartKind kind;
  // The template puts letters back where the affix was, and they belong to
  // the stem (lil- read as li- + al-, -at read as the -a of its singular):
  // still a cut. Otherwise a rule that puts letters back rewrites the stem's
  // own spelling (the ta marbuta written teh before a pronoun).
  bool cutWhenRestoring;
};

constexpr std::array<CutKind, 9> cutKinds = {{
    {'c', true, PartKind::conjunction, true},
    {'p', true, PartKind::preposition, true},  // the future sa- is told by its new class
    {'a', true, PartKind::article, true},
    {'y', true, PartKind::personPrefix, true},
    {'s', false, PartKind::pronoun, true},
    {'z', false, PartKind::personEnding, true},
    {'i', false, PartKind::numberEnding, true},
    {'g', false, PartKind::feminine, false},
    {'q', false, PartKind::nisba, true},
}};

// The vowel marks and the tatweel of windows-1256: no letters of a part.
bool markByte(unsigned char b) {
  return b == 0xF0 || b == 0xF1 || b == 0xF2 || b == 0xF3 || b == 0xF5 || b == 0xF6 || b == 0xF8 ||
         b == 0xFA || b == 0xDC;
}

bool wildcard(char c) { return !translator::literalPatternChar(c); }

// The literal letters at the start of a pattern or template, and at its end.
std::string_view literalHead(std::string_view s) {
  std::size_t n = 0;
  while (n < s.size() && !wildcard(s[n])) ++n;
  return s.substr(0, n);
}

std::string_view literalTail(std::string_view s) {
  std::size_t n = 0;
  while (n < s.size() && !wildcard(s[s.size() - 1 - n])) ++n;
  return s.substr(s.size() - n);
}

// The marks the rule's condition asks for and its new tags drop.
std::optional<char> consumedMark(const translator::Rule& rule) {
  const std::string_view cond = rule.condTags.view();
  const std::string_view next = rule.newTags.view();
  for (std::size_t i = 1; i < cond.size(); ++i) {
    const char c = cond[i];
    if (c == '.') continue;
    if (i >= next.size() || next[i] != c) return c;
  }
  return std::nullopt;
}

std::optional<CutKind> cutOf(const translator::Rule& rule, bool front) {
  const std::optional<char> mark = consumedMark(rule);
  if (!mark) return std::nullopt;
  for (const CutKind& k : cutKinds) {
    if (k.mark == *mark && k.front == front) {
      CutKind cut = k;
      // sa- before a present-tense stem is the future, not a preposition.
      if (cut.kind == PartKind::preposition && !rule.newTags.empty() && rule.newTags.view()[0] == 'v')
        cut.kind = PartKind::future;
      return cut;
    }
  }
  return std::nullopt;
}

// A letter of the form being derived: its place in the text, or -1 for one
// a template put in.
using Letter = int;

}  // namespace

std::vector<Part> partsOf(std::string_view word, std::span<const int> chain, const Tables& tables) {
  std::vector<Part> whole{{PartKind::stem, utf8FromWindows1256(word)}};
  // A word past the key's length was analysed in part: it is shown whole.
  if (word.empty() || word.size() > translator::DictKey{}.word.capacity) return whole;

  // The form as the chain derives it, letter by letter.
  std::vector<Letter> form;
  for (std::size_t i = 0; i < word.size(); ++i) form.push_back(static_cast<Letter>(i));
  std::vector<int> partOf(word.size(), -1);  // the cut each text letter went with
  std::vector<PartKind> cuts;

  for (const int r : chain) {
    if (r <= 0 || r > tables.rules.n_pravil) return whole;
    const translator::Rule& rule = tables.rules.rules[static_cast<std::size_t>(r)];
    const std::string_view pattern = rule.pattern.view();
    const std::string_view templ = rule.template_.view();
    const bool allLiteral = literalHead(pattern).size() == pattern.size();
    if (allLiteral) continue;  // a whole-word rewrite cuts nothing
    for (const bool front : {true, false}) {
      const std::string_view p = front ? literalHead(pattern) : literalTail(pattern);
      const std::string_view t = front ? literalHead(templ) : literalTail(templ);
      // Letters the pattern and the template share at that end stay.
      std::size_t shared = 0;
      while (shared < p.size() && shared < t.size() &&
             (front ? p[shared] == t[shared] : p[p.size() - 1 - shared] == t[t.size() - 1 - shared]))
        ++shared;
      const std::size_t removed = p.size() - shared;
      const std::size_t added = t.size() - shared;
      if (p.size() > form.size()) return whole;  // not the word the chain was found for
      const std::optional<CutKind> cut = cutOf(rule, front);
      const bool isCut = cut && removed > 0 && (added == 0 || cut->cutWhenRestoring);
      const auto at = front ? form.begin() + static_cast<std::ptrdiff_t>(shared)
                            : form.end() - static_cast<std::ptrdiff_t>(shared + removed);
      bool tookText = false;
      for (auto i = at; i != at + static_cast<std::ptrdiff_t>(removed); ++i) {
        if (*i >= 0 && isCut) {
          partOf[static_cast<std::size_t>(*i)] = static_cast<int>(cuts.size());
          tookText = true;
        }
      }
      if (tookText) cuts.push_back(cut->kind);
      const auto after = form.erase(at, at + static_cast<std::ptrdiff_t>(removed));
      form.insert(after, added, Letter{-1});
    }
  }

  // The text's letters in order, each with its cut or the stem.
  std::vector<Part> parts;
  int current = -2;
  for (std::size_t i = 0; i < word.size(); ++i) {
    if (markByte(static_cast<unsigned char>(word[i]))) continue;
    const int c = partOf[i];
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
