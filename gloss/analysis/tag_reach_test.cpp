/*
 * Tests the closure of reachable tags on small rule tables written as text. The helper parses each
 * text with readRules, runs reachableTags on the table and turns the tags into plain strings, so
 * that a case compares the whole list, order included.
 */
#include "gloss/analysis/tag_reach.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "gloss/data/translator_formats.hpp"

namespace gloss {
namespace {

std::vector<std::string> reached(const std::string& pravila) {
  auto t = std::make_unique<translator::RuleTable>();
  LoadReport report;
  readRules("pravila.txt", pravila, *t, report);
  EXPECT_TRUE(report.ok());
  std::vector<std::string> out;
  for (const auto& tags : reachableTags(*t)) out.push_back(tags.str());
  return out;
}

TEST(TagReach, FollowsChainsOfRulesWhoseConditionFitsTagsAlreadyReached) {
  struct Case {
    const char* what;
    std::string rules;
    std::vector<std::string> want;
  };
  // In the backwards chain the first pass skips the first rule, since only x is reached, and takes
  // the second for s; the next pass takes the first for v. That is why s stands before v.
  const std::vector<Case> cases = {
      {"no rules", "", {"x........."}},
      {"a chain written backwards is still followed",
       "s......... * v......... * .\r\nx......... *s s......... * .\r\n",
       {"x.........", "s.........", "v........."}},
      {"a condition no tags reach", "q......... * w......... * .\r\n", {"x........."}},
      {"a procedure other than . derives nothing", "x......... * y......... * Name\r\n", {"x........."}},
      {"a short condition fits every form of its class",
       "x * n.1 * .\r\nn * v......... * .\r\n",
       {"x.........", "n.1", "v........."}},
      {"past the end of short tags only a dot fits",
       "x * n * .\r\nn.q * v......... * .\r\n",
       {"x.........", "n"}},
      {"dots in the condition accept anything",
       ".......... * a......... * .\r\n",
       {"x.........", "a........."}},
  };
  for (const Case& c : cases) EXPECT_EQ(reached(c.rules), c.want) << c.what;
}

}  // namespace
}  // namespace gloss
