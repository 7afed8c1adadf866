#include "translator/rules/rule_file.hpp"

#include "platform/text_reader.hpp"
#include "translator/columns.hpp"
#include "translator/dictionary/fields.hpp"
#include "translator/loader_stop.hpp"
#include "translator/messages.hpp"
#include "translator/state.hpp"

namespace translator {

namespace {

constexpr const char* fileName = "pravila.txt";

bool isLatinLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// The engine carries out only "."; a name of letters is let through here
// and refused when applied. Anything else is a slip in the file.
bool acceptedProcedure(std::string_view p) { return p == "." || (!p.empty() && isLatinLetter(p[0])); }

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

void loadRules(TranslatorState& s) {
  platform::Console& console = s.env.console;
  RuleTable& t = s.ruleTable;
  t.n_pravil = 0;
  platform::TextReader in(platform::openReadOrStop(s.env.fs, s.dataDir + fileName, fileName), fileName);
  platform::TextReader::Line line;
  while (!in.atEnd()) {
    in.readLine(line);
    const std::string_view text = line.view();
    if (isCommentLine(text)) continue;
    if (t.n_pravil == maxRules) stopAfterEnter(console, rulesFullLine);

    Rule& r = t.rules[++t.n_pravil];
    FieldSplitter fields(text);
    r.condTags = fields.next();
    r.pattern = fields.next();
    r.newTags = fields.next();
    r.template_ = fields.next();
    r.procedure = fields.next();
    if (!acceptedProcedure(r.procedure.view())) {
      console.write(suspiciousRulePrefix);
      console.write(text);
      console.line(lineStopSuffix);
      console.waitForEnter();
      in.close();
      platform::stop();
    }
    if (s.debugMode) listRule(*s.outPage, t.n_pravil, r);
  }
  in.close();
  console.write(ruleCountPrefix);
  console.line(NumberText(t.n_pravil).view());
}

}  // namespace translator
