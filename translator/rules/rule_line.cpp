/*
 * Cuts a line into five fields and judges it by the fifth alone, so a line with too few fields
 * shows up as an empty procedure. Comments return before any field is read.
 */
#include "translator/rules/rule_line.hpp"

#include "translator/format/fields.hpp"

namespace translator {

namespace {

bool isLatinLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

}  // namespace

RuleLine parseRuleLine(std::string_view line) {
  RuleLine r;
  if (isCommentLine(line)) return r;
  FieldSplitter fields(line);
  r.rule.condTags = fields.next();
  r.rule.pattern = fields.next();
  r.rule.newTags = fields.next();
  r.rule.template_ = fields.next();
  r.rule.procedure = fields.next();
  const std::string_view p = r.rule.procedure.view();
  // The empty case must come first, as the next test reads p[0].
  if (p.empty()) {
    r.kind = RuleLineKind::noProcedure;
  } else if (p == "." || isLatinLetter(p[0])) {
    r.kind = RuleLineKind::rule;
  } else {
    r.kind = RuleLineKind::badProcedure;
  }
  return r;
}

}  // namespace translator
