/*
 * Reads the rule file line by line into a table numbered from 1. Each line is judged by
 * parseRuleLine: empty and comment lines are passed over, a rule is stored and listed at once, and
 * a bad line ends the run. The count is printed only after the last line, so a stopped run never
 * shows it.
 */
#include "translator/rules/rule_file.hpp"

#include "platform/buffered_io.hpp"
#include "platform/env.hpp"
#include "platform/text_reader.hpp"
#include "translator/format/columns.hpp"
#include "translator/format/loader_stop.hpp"
#include "translator/rules/messages.hpp"
#include "translator/rules/rule_line.hpp"

namespace translator {

namespace {

// The new tags come before the pattern here, unlike in the file: "a b c d ." as rule 1 is listed
// as "1/a/c/b/d/./", the number padded to five places.
void listRule(platform::BufferedWriter& page, int number, const Rule& r) {
  page.write(NumberText(number, 5).view());
  page.write("/");
  page.write(r.condTags.view());
  page.write("/");
  page.write(r.newTags.view());
  page.write("/");
  page.write(r.pattern.view());
  page.write("/");
  page.write(r.template_.view());
  page.write("/");
  page.write(r.procedure.view());
  page.writeLine("/");
}

}  // namespace

void loadRules(platform::Env& env, const std::string& dataDir, RuleTable& t,
               platform::BufferedWriter* listing) {
  platform::Console& console = env.console;
  t.n_pravil = 0;
  const std::string fileName(ruleFile);
  platform::TextReader in(platform::openReadOrStop(env.fs, dataDir + fileName, fileName), fileName);
  platform::TextReader::Line line;
  while (!in.atEnd()) {
    in.readLine(line);
    const RuleLine parsed = parseRuleLine(line.view());
    if (parsed.kind == RuleLineKind::none) continue;
    // Comes after the skip, so comments may still follow a full table, and before the count is
    // raised, so n_pravil never passes maxRules.
    if (t.n_pravil == maxRules) stopAfterEnter(console, rulesFullLine);
    if (parsed.kind != RuleLineKind::rule) {
      writeQuotedLine(console, suspiciousRulePrefix, line.view());
      console.waitForEnter();
      in.close();
      platform::stop();
    }
    const Rule& r = t.rules[++t.n_pravil] = parsed.rule;
    if (listing != nullptr) listRule(*listing, t.n_pravil, r);
  }
  in.close();
  console.write(ruleCountPrefix);
  console.line(NumberText(t.n_pravil).view());
}

}  // namespace translator
