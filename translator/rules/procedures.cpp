#include "translator/rules/procedures.hpp"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "platform/stop.hpp"

namespace translator {

namespace {

constexpr std::size_t tagPositions = 10;

// The word match proper. j counts word positions from 1, as the pattern
// notation does. The first mismatch settles the result: what the rest of the
// pattern would bind is of no use to anyone.
bool matchWord(const ShortString<25>& pattern, const ShortString<25>& word, Captures& c) {
  c.letterSlots.fill('.');
  c.starText.clear();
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
      char& slot = c.letterSlots[pc - '1'];
      if (slot == '.') {
        slot = wc;
      } else if (slot != wc) {
        return false;
      }
    } else if (pc == '*') {
      // Every "*" takes n - m + 1 characters; with several of them the later
      // ones may find fewer left in the word and take only what is there.
      const int len = std::clamp(n - m + 1, 0, n - j + 1);
      c.starText.assign(word.view().substr(j - 1, len));
      j += len - 1;
    } else {
      return false;
    }
  }
  return j == n;
}

// The derived word from the template; false when the template is literal
// (neither "*" nor the digit 1), which makes the rule suspicious.
bool buildWord(const ShortString<25>& tmpl, const Captures& c, ShortString<25>& out) {
  const std::string_view t = tmpl.view();
  out.clear();
  if (const auto star = t.find('*'); star != std::string_view::npos) {
    out.append(t.substr(0, star));
    out.append(c.starText.view());
    out.append(t.substr(star + 1));
    return true;
  }
  if (t.find('1') != std::string_view::npos) {
    for (const char ch : t) out.push_back(ch >= '1' && ch <= '4' ? c.letterSlots[ch - '1'] : ch);
    return true;
  }
  out = t;
  return false;
}

// The match of a plain pattern: literal letters around at most one "*".
// The letters before the "*" meet the start of the word and those after it
// its end, and the "*" takes what lies between. Where the word has a "*" of
// its own at the wildcard's place, the two meet as literals and the general
// match decides.
bool matchWith(const RuleFacts& f, const ShortString<25>& pattern, const ShortString<25>& word, Captures& c) {
  if (!f.plainPattern) return matchWord(pattern, word, c);
  const std::size_t m = pattern.size();
  const std::size_t n = word.size();
  c.letterSlots.fill('.');
  c.starText.clear();
  if (f.starAt < 0) return n == m && (n == 0 || std::memcmp(pattern.data(), word.data(), n) == 0);
  const auto k = static_cast<std::size_t>(f.starAt);
  if (n <= k || n + 1 < m) return false;  // the word ends before the "*", or before what follows it
  if (word[k] == '*') return matchWord(pattern, word, c);
  const std::size_t after = m - 1 - k;
  if (std::memcmp(pattern.data(), word.data(), k) != 0) return false;
  if (std::memcmp(pattern.data() + k + 1, word.data() + n - after, after) != 0) return false;
  c.starText.assign(word.view().substr(k, n + 1 - m));
  return true;
}

// buildWord with the template's shape known beforehand.
bool buildWith(const RuleFacts& f, const ShortString<25>& tmpl, const Captures& c, ShortString<25>& out) {
  if (f.templateStar >= 0) {
    const auto star = static_cast<std::size_t>(f.templateStar);
    const std::string_view t = tmpl.view();
    out.assign(t.substr(0, star));
    out.append(c.starText.view());
    out.append(t.substr(star + 1));
    return true;
  }
  if (f.templateSlots) {
    out.clear();
    for (const char ch : tmpl.view()) out.push_back(ch >= '1' && ch <= '4' ? c.letterSlots[ch - '1'] : ch);
    return true;
  }
  out = tmpl;
  return false;
}

bool knownProcedure(const Rule& rule) { return rule.procedure.view() == "."; }

[[noreturn]] void unknownProcedure(TranslatorState& s, const Rule& rule) {
  s.env.console.write("apply: neizw. procedura:/");
  s.env.console.write(rule.procedure.view());
  s.env.console.line("/ !!!");
  if (s.outPage) s.outPage->close();
  if (s.inFile) s.inFile->close();
  platform::stop();
}

}  // namespace

bool tagsFit(const ShortString<12>& condTags, const ShortString<12>& tags) {
  const std::size_t n = std::min(condTags.size(), tagPositions);
  for (std::size_t p = 0; p < n; ++p) {
    const char want = condTags[p];
    if (want == '.') continue;
    if (p >= tags.size() || tags[p] != want) return false;
  }
  return true;
}

bool matchRule(const DictKey& patternKey, const DictKey& form, Captures& captures) {
  return tagsFit(patternKey.tags, form.tags) && matchWord(patternKey.word, form.word, captures);
}

bool apply(TranslatorState& s, int r, const DictKey& key, DictKey& derived) {
  const Rule& rule = s.ruleTable.rules[r];
  if (!tagsFit(rule.condTags, key.tags)) return false;
  Captures c;
  if (!matchWord(rule.pattern, key.word, c)) return false;
  if (!knownProcedure(rule)) unknownProcedure(s, rule);
  derived.tags = rule.newTags;
  if (!buildWord(rule.template_, c, derived.word)) s.env.console.line("podozr. prawilo !!!");
  return !(derived.word == key.word && derived.tags == key.tags);
}

bool applyToFittingTags(TranslatorState& s, int r, const RuleFacts& facts, const DictKey& key,
                        DictKey& derived) {
  const Rule& rule = s.ruleTable.rules[r];
  Captures c;
  if (!matchWith(facts, rule.pattern, key.word, c)) return false;
  if (!facts.dotProcedure) unknownProcedure(s, rule);
  derived.tags = rule.newTags;
  if (!buildWith(facts, rule.template_, c, derived.word)) s.env.console.line("podozr. prawilo !!!");
  return !(derived.word == key.word && derived.tags == key.tags);
}

bool wouldApply(const RuleTable& rules, int r, const DictKey& key) {
  const Rule& rule = rules.rules[r];
  if (!tagsFit(rule.condTags, key.tags)) return false;
  Captures c;
  if (!matchWord(rule.pattern, key.word, c)) return false;
  if (!knownProcedure(rule)) return true;
  DictKey derived;
  derived.tags = rule.newTags;
  buildWord(rule.template_, c, derived.word);
  return !(derived.word == key.word && derived.tags == key.tags);
}

bool wouldApplyToFittingTags(const RuleTable& rules, int r, const RuleFacts& facts, const DictKey& key) {
  const Rule& rule = rules.rules[r];
  Captures c;
  if (!matchWith(facts, rule.pattern, key.word, c)) return false;
  if (!facts.dotProcedure) return true;
  DictKey derived;
  derived.tags = rule.newTags;
  buildWith(facts, rule.template_, c, derived.word);
  return !(derived.word == key.word && derived.tags == key.tags);
}

}  // namespace translator
