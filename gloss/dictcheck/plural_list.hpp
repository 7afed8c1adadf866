// The reviewed list of broken plurals beside a dictionary
// (examples/large/plurals.txt): UTF-8, one plural a line,
// plural<TAB>singular, each written as the dictionary's headwords are; '#'
// starts a comment line. dictcheck --plurals reads it and reports the
// plurals and singulars that are no entry of the dictionary.
#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace gloss {

struct PluralPair {
  int line = 0;
  std::string plural;
  std::string singular;
};

struct PluralLineProblem {
  int line = 0;
  std::string reason;
};

struct PluralList {
  std::vector<PluralPair> pairs;
  std::vector<PluralLineProblem> problems;  // lines that are no pair, left out
};

PluralList readPluralList(std::string_view bytes);

// Writes FILE:LINE: and the reason for each damaged line of the list, then
// for each pair whose plural or singular isHeadword does not know, in the
// order of the file. Returns the number of lines written.
int reportPluralList(const std::string& file, const PluralList& list,
                     const std::function<bool(std::string_view)>& isHeadword, std::ostream& out);

}  // namespace gloss
