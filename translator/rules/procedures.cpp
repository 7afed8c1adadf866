#include "translator/rules/procedures.hpp"

#include <algorithm>
#include <bit>
#include <cstring>
#include <string_view>

namespace translator {

namespace {

constexpr std::size_t tagPositions = 10;

// Short runs of bytes: a loop beats a call of memcmp.
bool sameRun(const char* a, const char* b, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i) {
    if (a[i] != b[i]) return false;
  }
  return true;
}

// The match of a plain pattern: literal letters around at most one "*".
// The letters before the "*" meet the start of the word and those after it
// its end, and the "*" takes what lies between. Where the word has a "*" of
// its own at the wildcard's place, the two meet as literals and the general
// match decides.
bool matchWith(const RuleFacts& f, const ShortString<25>& pattern, const ShortString<25>& word, Bound& b) {
  const std::size_t m = pattern.size();
  const std::size_t n = word.size();
  if (!f.plainPattern) {
    if (f.anchorAt >= 0) {
      const std::size_t at = static_cast<unsigned char>(f.anchorAt);  // not negative here
      if (n <= at || word[f.anchorFromEnd ? n - 1 - at : at] != f.anchor) return false;
    }
    return matchWord(pattern, word, b);
  }
  if (f.starAt < 0) return n == m && sameRun(pattern.data(), word.data(), n);
  const std::size_t k = static_cast<unsigned char>(f.starAt);
  if (n <= k || n + 1 < m) return false;  // the word ends before the "*", or before what follows it
  if (word[k] == '*') return matchWord(pattern, word, b);
  const std::size_t after = m - 1 - k;
  if (!sameRun(pattern.data(), word.data(), k)) return false;
  if (!sameRun(pattern.data() + k + 1, word.data() + n - after, after)) return false;
  b.star = word.view().substr(k, n + 1 - m);
  return true;
}

// The derived word from the template; false when the template is literal
// (neither "*" nor the digit 1), which makes the rule suspicious.
bool buildWord(const RuleFacts& f, const ShortString<25>& tmpl, const Bound& b, ShortString<25>& out) {
  if (f.templateStar == 0 && tmpl.size() == 1) {  // the template "*", the most common of all
    out.assign(b.star);
    return true;
  }
  if (f.templateStar >= 0) {
    const std::size_t star = static_cast<unsigned char>(f.templateStar);
    const std::string_view t = tmpl.view();
    out.assign(t.substr(0, star));
    out.append(b.star);
    out.append(t.substr(star + 1));
    return true;
  }
  if (f.templateSlots) {
    out.clear();
    for (const char ch : tmpl.view()) out.push_back(ch >= '1' && ch <= '4' ? b.slots[ch - '1'] : ch);
    return true;
  }
  out = tmpl;
  return false;
}

bool differs(const DictKey& derived, const DictKey& key) {
  return !sameWord(derived.word, key.word) || !sameTags(derived.tags, key.tags);
}

}  // namespace

// j counts word positions from 1, as the pattern notation does.
bool matchWord(const ShortString<25>& pattern, const ShortString<25>& word, Bound& b) {
  const int m = static_cast<int>(pattern.size());
  const int n = static_cast<int>(word.size());
  int j = 0;
  for (int i = 0; i < m; ++i) {
    ++j;
    if (j > n) return false;
    const char pc = pattern[i];
    const char wc = word[j - 1];
    if (pc == wc) continue;  // literal first: a digit or "*" may stand for itself
    if (pc >= '1' && pc <= '4') {
      char& slot = b.slots[pc - '1'];
      if (slot == '.') {
        slot = wc;
      } else if (slot != wc) {
        return false;
      }
    } else if (pc == '*') {
      // Every "*" takes n - m + 1 characters; with several of them the later
      // ones may find fewer left in the word and take only what is there.
      const int len = std::clamp(n - m + 1, 0, n - j + 1);
      b.star = word.view().substr(j - 1, len);
      j += len - 1;
    } else {
      return false;
    }
  }
  return j == n;
}

RuleFacts ruleFacts(const Rule& rule) {
  const std::string_view p = rule.pattern.view();
  const std::string_view t = rule.template_.view();
  const int m = static_cast<int>(p.size());
  int stars = 0;
  int starAt = -1;
  bool onlyLiterals = true;
  for (int i = 0; i < m; ++i) {
    if (p[i] == '*') {
      ++stars;
      starAt = i;
    } else if (!literalPatternChar(p[i])) {
      onlyLiterals = false;
    }
  }
  RuleFacts f;
  // Every pattern position but a "*" takes exactly one letter.
  f.minLength = static_cast<std::uint8_t>(m - stars);
  f.maxLength = static_cast<std::uint8_t>(stars == 0 ? m : 255);
  f.plainPattern = onlyLiterals && stars <= 1;
  f.starAt = static_cast<std::int8_t>(starAt);
  // Positions before the first "*" meet the word's positions of the same
  // number, those after the last "*" the ones as far from the end; the word's
  // outer letters are looked at by the sets already.
  const int firstStar = static_cast<int>(std::min(p.find('*'), p.size()));
  for (int i = 1; i < firstStar && f.anchorAt < 0; ++i) {
    if (literalPatternChar(p[i])) {
      f.anchorAt = static_cast<std::int8_t>(i);
      f.anchor = p[i];
    }
  }
  const int lastStar = stars == 0 ? -1 : static_cast<int>(p.rfind('*'));
  for (int i = m - 2; i > lastStar && i >= firstStar && f.anchorAt < 0; --i) {
    if (literalPatternChar(p[i])) {
      f.anchorAt = static_cast<std::int8_t>(m - 1 - i);
      f.anchorFromEnd = true;
      f.anchor = p[i];
    }
  }
  const auto star = t.find('*');
  f.templateStar = static_cast<std::int8_t>(star == std::string_view::npos ? -1 : static_cast<int>(star));
  f.templateSlots = f.templateStar < 0 && t.find('1') != std::string_view::npos;
  f.dotProcedure = rule.procedure.view() == ".";

  const std::size_t tailLength =
      f.templateStar < 0 ? 0 : t.size() - 1 - static_cast<std::size_t>(f.templateStar);
  const int patternTail = m - 1 - starAt;
  f.quick = std::endian::native == std::endian::little && f.plainPattern && stars == 1 && starAt <= 8 &&
            patternTail <= 8 && f.templateStar >= 0 && f.templateStar <= 8 && tailLength <= 16 &&
            f.dotProcedure;
  if (f.quick) {
    f.patternHeadLength = static_cast<std::uint8_t>(starAt);
    f.patternTailLength = static_cast<std::uint8_t>(patternTail);
    f.templateTailLength = static_cast<std::uint8_t>(tailLength);
    std::memcpy(&f.patternHead, p.data(), static_cast<std::size_t>(starAt));
    std::memcpy(&f.patternTail, p.data() + starAt + 1, static_cast<std::size_t>(patternTail));
    std::memcpy(&f.templateHead, t.data(), static_cast<std::size_t>(f.templateStar));
    std::memcpy(f.templateTail.data(), t.data() + f.templateStar + 1, tailLength);
    auto lowBytes = [](std::size_t n) { return n == 0 ? 0 : ~std::uint64_t{0} >> (64 - 8 * n); };
    f.patternHeadMask = lowBytes(f.patternHeadLength);
    f.patternTailMask = lowBytes(f.patternTailLength);
    f.templateHeadMask = lowBytes(static_cast<std::size_t>(f.templateStar));
  }
  return f;
}

bool tagsFit(const ShortString<12>& condTags, const ShortString<12>& tags) {
  const std::size_t n = std::min(condTags.size(), tagPositions);
  for (std::size_t p = 0; p < n; ++p) {
    const char want = condTags[p];
    if (want == '.') continue;
    if (p >= tags.size() || tags[p] != want) return false;
  }
  return true;
}

Derivation deriveForm(const Rule& rule, const RuleFacts& facts, const DictKey& key, DictKey& derived,
                      bool& literal) {
  if (facts.quick) return quickDerive(rule, facts, key, derived);
  return deriveByMatch(rule, facts, key, derived, literal);
}

Derivation deriveByMatch(const Rule& rule, const RuleFacts& facts, const DictKey& key, DictKey& derived,
                         bool& literal) {
  Bound b;
  if (!matchWith(facts, rule.pattern, key.word, b)) return Derivation::none;
  if (!facts.dotProcedure) return Derivation::unknownProcedure;
  derived.tags = rule.newTags;
  literal = !buildWord(facts, rule.template_, b, derived.word);
  return Derivation::derived;
}

bool wouldApplyToFittingTags(const Rule& rule, const RuleFacts& facts, const DictKey& key) {
  Bound b;
  if (!matchWith(facts, rule.pattern, key.word, b)) return false;
  if (!facts.dotProcedure) return true;
  DictKey derived;
  derived.tags = rule.newTags;
  buildWord(facts, rule.template_, b, derived.word);
  return differs(derived, key);
}

}  // namespace translator
