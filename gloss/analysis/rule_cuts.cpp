#include "gloss/analysis/rule_cuts.hpp"

#include <string_view>

#include "translator/rules/procedures.hpp"

namespace gloss {

namespace {

bool wildcard(char c) { return !translator::literalPatternChar(c); }

// The literal letters at the start of a pattern or template, and at its end.
std::size_t literalHead(std::string_view s) {
  std::size_t n = 0;
  while (n < s.size() && !wildcard(s[n])) ++n;
  return n;
}

std::size_t literalTail(std::string_view s) {
  std::size_t n = 0;
  while (n < s.size() && !wildcard(s[s.size() - 1 - n])) ++n;
  return n;
}

// The letters a rule takes off one end of the word and puts back there.
// Where it cuts, what it puts back is the stem's (lil- read as li- + al-,
// -ina read as -una): the whole literal is taken. Otherwise the letters the
// pattern and template share at that end stay the stem's own.
void endLetters(std::string_view pattern, std::string_view templ, bool front, bool cuts, std::uint8_t& kept,
                std::uint8_t& taken, std::uint8_t& put) {
  const std::size_t p = front ? literalHead(pattern) : literalTail(pattern);
  const std::size_t t = front ? literalHead(templ) : literalTail(templ);
  std::size_t shared = 0;
  if (!cuts) {
    while (shared < p && shared < t &&
           (front ? pattern[shared] == templ[shared]
                  : pattern[pattern.size() - 1 - shared] == templ[templ.size() - 1 - shared]))
      ++shared;
  }
  kept = static_cast<std::uint8_t>(shared);
  taken = static_cast<std::uint8_t>(p - shared);
  put = static_cast<std::uint8_t>(t - shared);
}

}  // namespace

RuleCuts::RuleCuts(const Tables& tables) {
  const auto& code = tables.codeTable;
  const auto letter = [&](unsigned char windows1256) { return static_cast<char>(code[windows1256]); };
  const char ya = letter(0xED), teh = letter(0xCA), alef = letter(0xC7), nun = letter(0xE4),
             kaf = letter(0xDF), lam = letter(0xE1);
  using P = CutParts;

  const RuleTable& rt = tables.rules;
  cuts_.assign(static_cast<std::size_t>(rt.n_pravil) + 1, RuleCut{});
  for (int i = 1; i <= rt.n_pravil; ++i) {
    const translator::Rule& r = rt.rules[static_cast<std::size_t>(i)];
    const std::string_view cond = r.condTags.view();
    const std::string_view next = r.newTags.view();
    const std::string_view pat = r.pattern.view();
    const std::string_view tpl = r.template_.view();
    RuleCut& c = cuts_[static_cast<std::size_t>(i)];
    const std::size_t star = pat.find('*');
    const std::size_t tstar = tpl.find('*');
    if (star != std::string_view::npos) {
      c.front = static_cast<std::uint8_t>(star);
      c.back = static_cast<std::uint8_t>(pat.size() - star - 1);
    }
    c.plain = star != std::string_view::npos && tstar == 0;
    c.wholeWord = literalHead(pat) == pat.size();
    const std::string_view suffix =
        star != std::string_view::npos ? pat.substr(star + 1) : std::string_view{};
    const char cls = cond.empty() ? '.' : cond[0];
    const char nextCls = next.empty() ? '.' : next[0];
    std::size_t mark = 0;
    for (std::size_t k = 1; k < cond.size() && k < 10; ++k) {
      if (cond[k] != '.') {
        mark = k;
        break;
      }
    }
    if (cls != 'x' && mark != 0) {
      if (cls == 'v') {
        if (mark <= 4 || mark == 8) {
          c.part = P::weakStem;
        } else if (mark == 6) {
          c.part = P::personPrefix;
        } else if (mark == 7) {
          c.part = P::personEnding;
          c.pastEnding = !suffix.empty() &&
                         (suffix[0] == teh || (suffix.size() == 2 && suffix[0] == nun && suffix[1] == alef));
        }
      } else if (cls == 'n') {
        if (mark == 6) {
          c.part = star == 0 ? P::numberEnding : P::spelling;
        } else if (mark == 7) {
          c.part = P::feminine;
          c.tehAsFeminine = suffix.size() == 1 && suffix[0] == teh;
        } else if (mark == 8) {
          c.part = P::nisba;
        }
      } else {  // the marks of the f- and g-forms
        switch (mark) {
          case 1:
            c.part = P::conjunction;
            break;
          case 2:
            if (nextCls == 'v')
              c.part = P::future;
            else if (star == 2 && pat[0] == lam && pat[1] == lam)  // لل: li- and the article
              c.part = P::preposition | P::article;
            else
              c.part = P::preposition;
            break;
          case 3:
            c.part = P::article;
            break;
          case 4:
            c.part = nextCls == 'p' ? P::prepPronoun : P::pronoun;
            c.pronounYa = nextCls != 'p' && suffix.size() == 1 && suffix[0] == ya;
            c.pronounKaf = suffix.size() == 1 && suffix[0] == kaf;
            break;
          case 7:
            c.part = P::spelling;
            break;
          default:
            break;  // 5, 6: the word taken as a noun or a verb
        }
      }
    }
    if (c.wholeWord) continue;
    // A stem rewritten in its own spelling (a weak stem, the ة written ت
    // before a pronoun) is not cut at its ends.
    const std::uint16_t cutting = P::weakStem | P::spelling;
    const bool cuts = c.part != 0 && (c.part & cutting) == 0 && !c.tehAsFeminine;
    endLetters(pat, tpl, true, cuts, c.frontKept, c.frontTaken, c.frontPut);
    endLetters(pat, tpl, false, cuts, c.backKept, c.backTaken, c.backPut);
  }
}

}  // namespace gloss
