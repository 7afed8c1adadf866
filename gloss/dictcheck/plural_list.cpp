/*
 * Reads a tab-separated list of word pairs and reports the words that a caller's lookup does not
 * know. readPluralList turns a line into a pair or a problem, or skips it, and goes on after a
 * damaged one. Both vectors therefore grow in ascending line number, and reportPluralList relies
 * on that order to merge them in one pass without sorting.
 */
#include "gloss/dictcheck/plural_list.hpp"

#include <map>
#include <utility>

#include "gloss/data/tab_fields.hpp"
#include "gloss/text/utf8.hpp"

namespace gloss {

namespace {

bool blank(std::string_view line) { return line.find_first_not_of(" \t") == std::string_view::npos; }

// Why two fields make no pair, or empty when they make one.
std::string pairProblem(std::string_view plural, std::string_view singular) {
  if (plural.empty()) return "the plural is empty";
  if (singular.empty()) return "the singular is empty";
  if (plural.find(' ') != std::string_view::npos || singular.find(' ') != std::string_view::npos)
    return "a plural and its singular are one word each; the line has a blank";
  if (plural == singular) return "the plural is the same word as its singular";
  return "";
}

}  // namespace

PluralList readPluralList(std::string_view bytes) {
  PluralList list;
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
  // The keys are views into the caller's bytes, not copies; the map is gone before those bytes can
  // be.
  std::map<std::pair<std::string_view, std::string_view>, int> firstLine;
  for (int number = 1; !bytes.empty(); ++number) {
    // The last line needs no newline: end is then npos, substr takes the rest and bytes becomes
    // empty, which ends the loop. A closing newline adds no further line.
    const std::size_t end = bytes.find('\n');
    std::string_view line = bytes.substr(0, end);
    bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // Tested before comments are skipped, so a comment line with broken bytes is a problem too.
    if (firstInvalidByte(line) != 0) {
      list.problems.push_back({number, "not valid UTF-8"});
      continue;
    }
    // blank is true of an empty line, so line[0] is read only where a character exists. A lone tab
    // is skipped here too, rather than reported as an empty plural.
    if (blank(line) || line[0] == '#') continue;
    const std::vector<std::string_view> f = tabFields(line);
    if (f.size() != 2) {
      list.problems.push_back({number, "a plural is plural<TAB>singular; the line has " +
                                           std::to_string(f.size()) +
                                           (f.size() == 1 ? " field" : " fields")});
      continue;
    }
    if (std::string reason = pairProblem(f[0], f[1]); !reason.empty()) {
      list.problems.push_back({number, std::move(reason)});
      continue;
    }
    // try_emplace leaves an existing number alone, so a third copy also names the first line. The
    // key is the whole pair: one plural may stand with several singulars.
    const auto [at, added] = firstLine.try_emplace({f[0], f[1]}, number);
    if (!added) {
      list.problems.push_back({number, "the same pair as line " + std::to_string(at->second)});
      continue;
    }
    list.pairs.push_back({number, std::string(f[0]), std::string(f[1])});
  }
  return list;
}

int reportPluralList(const std::string& file, const PluralList& list,
                     const std::function<bool(std::string_view)>& isHeadword, std::ostream& out) {
  int count = 0;
  const auto write = [&](int line, const std::string& reason) {
    out << file << ':' << line << ": " << reason << "\n";
    ++count;
  };
  // Both lists are in the order of the file; they are merged by line.
  std::size_t damaged = 0;
  for (const PluralPair& p : list.pairs) {
    for (; damaged < list.problems.size() && list.problems[damaged].line < p.line; ++damaged)
      write(list.problems[damaged].line, list.problems[damaged].reason);
    // The two words are checked apart, so one pair can add two to the count.
    if (!isHeadword(p.plural)) write(p.line, "the plural " + p.plural + " is the headword of no entry");
    if (!isHeadword(p.singular)) write(p.line, "the singular " + p.singular + " is the headword of no entry");
  }
  for (; damaged < list.problems.size(); ++damaged)
    write(list.problems[damaged].line, list.problems[damaged].reason);
  return count;
}

}  // namespace gloss
