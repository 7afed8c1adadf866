/*
 * Checks the reading of the plural list and the report made from it, on small lists built in
 * memory. The first test puts one line at a time through readPluralList, the second covers
 * repeated pairs, and the third feeds the reader's result to reportPluralList with a set of words
 * standing in for the dictionary. Expected texts are compared whole, so a change of wording in the
 * messages must be made here as well.
 */
#include "gloss/dictcheck/plural_list.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace gloss {
namespace {

// Arabic of the fixtures, UTF-8.
const std::string rijal = "\xD8\xB1\xD8\xAC\xD8\xA7\xD9\x84";  // رجال
const std::string rajul = "\xD8\xB1\xD8\xAC\xD9\x84";          // رجل
const std::string kutub = "\xD9\x83\xD8\xAA\xD8\xA8";          // كتب
const std::string kitab = "\xD9\x83\xD8\xAA\xD8\xA7\xD8\xA8";  // كتاب
const std::string kuttab = "\xD9\x83\xD8\xAA\xD8\xA7\xD8\xA8";  // كتاب (كُتّاب, writers: the letters of كتاب)
const std::string katib = "\xD9\x83\xD8\xA7\xD8\xAA\xD8\xA8";  // كاتب

TEST(PluralList, ReadsPairsAndTellsWhyALineIsNone) {
  struct Case {
    const char* what;
    std::string line;
    std::string reason;  // empty: the line is a pair (or nothing at all)
    int pairs;
  };
  // The broken line ends in 0xD8, which opens a two-byte sequence that the newline cuts short. The
  // line would otherwise have two good fields, so the reason shows that the bytes are tested
  // before the fields.
  const std::vector<Case> cases = {
      {"a pair", rijal + "\t" + rajul, "", 1},
      {"a pair with CR LF", rijal + "\t" + rajul + "\r", "", 1},
      {"a comment", "# " + rijal + "\t" + rajul, "", 0},
      {"a blank line", " \t", "", 0},
      {"one field", rijal, "a plural is plural<TAB>singular; the line has 1 field", 0},
      {"three fields", rijal + "\t" + rajul + "\tмужчины",
       "a plural is plural<TAB>singular; the line has 3 fields", 0},
      {"no plural", "\t" + rajul, "the plural is empty", 0},
      {"no singular", rijal + "\t", "the singular is empty", 0},
      {"two words", rijal + " " + kutub + "\t" + rajul,
       "a plural and its singular are one word each; the line has a blank", 0},
      {"its own singular", rajul + "\t" + rajul, "the plural is the same word as its singular", 0},
      {"broken UTF-8", rijal + "\t\xD8", "not valid UTF-8", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const PluralList list = readPluralList("# head\n" + c.line + "\n");
    EXPECT_EQ(static_cast<int>(list.pairs.size()), c.pairs);
    if (c.reason.empty()) {
      EXPECT_TRUE(list.problems.empty());
    } else {
      // ASSERT rather than EXPECT, because problems[0] must exist for the two checks that follow.
      ASSERT_EQ(list.problems.size(), 1U);
      EXPECT_EQ(list.problems[0].line, 2);
      EXPECT_EQ(list.problems[0].reason, c.reason);
    }
  }
}

TEST(PluralList, APluralMayHaveTwoSingularsButAPairStandsOnce) {
  // كتاب is the plural of كاتب (writers) as well as a singular of كتب.
  const PluralList list = readPluralList("\xEF\xBB\xBF" + kutub + "\t" + kitab + "\n" + kuttab + "\t" +
                                         katib + "\n" + kutub + "\t" + kitab);
  ASSERT_EQ(list.pairs.size(), 2U);
  EXPECT_EQ(list.pairs[0].plural, kutub);
  EXPECT_EQ(list.pairs[0].singular, kitab);
  EXPECT_EQ(list.pairs[1].line, 2);
  EXPECT_EQ(list.pairs[1].singular, katib);
  ASSERT_EQ(list.problems.size(), 1U);
  EXPECT_EQ(list.problems[0].line, 3);
  EXPECT_EQ(list.problems[0].reason, "the same pair as line 1");
}

TEST(PluralList, ReportsInFileOrderWhatNoEntryHas) {
  // kitab and katib are left out on purpose; kuttab has the bytes of kitab, so it is missing too.
  const std::set<std::string> entries = {rijal, rajul, kutub};
  // The set compares std::string keys, so the view has to be copied into one for the lookup.
  const auto isHeadword = [&](std::string_view w) { return entries.contains(std::string(w)); };
  struct Case {
    const char* what;
    std::string list;
    std::string report;
  };
  const std::vector<Case> cases = {
      {"both are entries", rijal + "\t" + rajul + "\n", ""},
      {"the singular is none", kutub + "\t" + kitab + "\n",
       "p.txt:1: the singular " + kitab + " is the headword of no entry\n"},
      {"the plural is none", kuttab + "\t" + rajul + "\n",
       "p.txt:1: the plural " + kuttab + " is the headword of no entry\n"},
      {"neither, after a damaged line",
       "x\n" + kuttab + "\t" + katib + "\n" + rijal + "\t" + rajul + "\n" + rijal + "\n",
       "p.txt:1: a plural is plural<TAB>singular; the line has 1 field\n"
       "p.txt:2: the plural " +
           kuttab +
           " is the headword of no entry\n"
           "p.txt:2: the singular " +
           katib +
           " is the headword of no entry\n"
           "p.txt:4: a plural is plural<TAB>singular; the line has 1 field\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::ostringstream out;
    const int n = reportPluralList("p.txt", readPluralList(c.list), isHeadword, out);
    EXPECT_EQ(out.str(), c.report);
    // The result counts lines written, not pairs, so it must equal the newlines of the expected
    // report.
    EXPECT_EQ(n, static_cast<int>(std::count(c.report.begin(), c.report.end(), '\n')));
  }
}

}  // namespace
}  // namespace gloss
