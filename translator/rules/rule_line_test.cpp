/*
 * Feeds single lines to parseRuleLine and checks the kind and the five fields. The table covers
 * every kind, and the bad lines show that the fields are filled in even when the procedure is
 * refused.
 */
#include "translator/rules/rule_line.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace translator {
namespace {

TEST(RuleLine, KindsAndFields) {
  struct Case {
    const char* what;
    std::string line;
    RuleLineKind kind;
    std::string cond, pattern, newTags, tmpl, procedure;
  };
  // A ";" opens a comment only as the first character; after a blank it is part of the condition.
  // Blanks alone are not an empty line but a rule without a procedure. The last row passes the
  // widths 12, 25 and 10: "Procedure1234" is kept as "Procedure1".
  const std::vector<Case> cases = {
      {"empty", "", RuleLineKind::none, "", "", "", "", ""},
      {"a comment", ";x p n t .", RuleLineKind::none, "", "", "", "", ""},
      {"the procedure .", "x......... *s n......... * .", RuleLineKind::rule, "x.........", "*s",
       "n.........", "*", "."},
      {"a name of letters, and a sixth field", "a b c d Stem more", RuleLineKind::rule, "a", "b", "c", "d",
       "Stem"},
      {"a leading blank before ;", " ;x p n t .", RuleLineKind::rule, ";x", "p", "n", "t", "."},
      {"four fields", "a b c d", RuleLineKind::noProcedure, "a", "b", "c", "d", ""},
      {"blanks alone", "   ", RuleLineKind::noProcedure, "", "", "", "", ""},
      {"a full stop and a letter", "a b c d .x", RuleLineKind::badProcedure, "a", "b", "c", "d", ".x"},
      {"a digit first", "a b c d 1abc", RuleLineKind::badProcedure, "a", "b", "c", "d", "1abc"},
      {"a high byte first", "a b c d \xE0", RuleLineKind::badProcedure, "a", "b", "c", "d", "\xE0"},
      {"fields cut to their widths", "abcdefghijklmn " + std::string(30, 'p') + " g h Procedure1234",
       RuleLineKind::rule, "abcdefghijkl", std::string(25, 'p'), "g", "h", "Procedure1"},
  };
  for (const Case& c : cases) {
    const RuleLine r = parseRuleLine(c.line);
    EXPECT_EQ(r.kind, c.kind) << c.what;
    // A line of this kind carries no rule, so its fields are not compared.
    if (c.kind == RuleLineKind::none) continue;
    EXPECT_EQ(r.rule.condTags.str(), c.cond) << c.what;
    EXPECT_EQ(r.rule.pattern.str(), c.pattern) << c.what;
    EXPECT_EQ(r.rule.newTags.str(), c.newTags) << c.what;
    EXPECT_EQ(r.rule.template_.str(), c.tmpl) << c.what;
    EXPECT_EQ(r.rule.procedure.str(), c.procedure) << c.what;
  }
}

}  // namespace
}  // namespace translator
