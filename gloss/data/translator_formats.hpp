// The translator's own data files (arab0.r and arab1.r, slovarh.txt,
// pravila.txt) read into tables of any capacity. Their lines are cut by the
// translator's line reader and parsed by its own parsers; what the
// translator would stop on is a problem here, a value: nothing waits for
// Enter, nothing stops, and a translation is kept as long as its line.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "gloss/data/data_file.hpp"
#include "gloss/data/entry_table.hpp"
#include "gloss/data/load_report.hpp"
#include "translator/code_table.hpp"
#include "translator/rules/rule_line.hpp"
#include "translator/rules/rule_table.hpp"

namespace gloss {

// The code table of the pair files, from the identity on; a file without a
// line after its "^$^" line is an error.
LoadReport loadCodeTableFiles(platform::FileSystem& fs, const std::string& sourcePath,
                              const std::string& targetPath, translator::CodeTable& table);
void readCodeTable(const std::string& sourceName, std::string_view source, const std::string& targetName,
                   std::string_view target, translator::CodeTable& table, LoadReport& report);

// The entries of slovarh.txt's bytes appended to rows, up to capacity rows in
// all: the headword and the class letter as the file writes them, the
// translation from the third field to the end of the line. A data line with
// fewer than three fields is an error; so is an entry past the capacity,
// after which nothing is read: then it returns false.
bool readSlovarhRows(const std::string& file, std::string_view bytes, std::size_t capacity, EntryList& rows,
                     LoadReport& report);

template <translator::Capacities C>
LoadReport loadSlovarh(platform::FileSystem& fs, const std::string& path, translator::BasicDictionary<C>& d,
                       Glosses& glosses) {
  LoadReport report;
  EntryList rows;
  std::string bytes;
  if (const int code = readWholeFile(fs, path, bytes); code != 0) {
    report.add(Problem::unreadable, path, 0, failureReason(code));
  } else {
    readSlovarhRows(path, bytes, static_cast<std::size_t>(C.dictEntries), rows, report);
    warnOfNoEntries(path, rows.size(), report);
  }
  fillDictionary(rows, d, glosses, report);
  return report;
}

// The error of a rule line the translator would stop on.
void reportRejectedRule(const std::string& file, int line, const translator::RuleLine& rule,
                        LoadReport& report);

// The rules of pravila.txt's bytes in file order. A suspicious rule is an
// error and left out; the rule line past the capacity is an error, and
// nothing after it is read. A file without a rule line gets a warning.
template <translator::Capacities C>
void readRules(const std::string& file, std::string_view bytes, translator::BasicRuleTable<C>& t,
               LoadReport& report) {
  t.n_pravil = 0;
  bool full = false;
  bool anyRuleLine = false;
  forEachTextLine(bytes, [&](int number, const platform::ShortString<255>& line) {
    if (full) return;
    const translator::RuleLine parsed = translator::parseRuleLine(line.view());
    if (parsed.kind == translator::RuleLineKind::none) return;
    anyRuleLine = true;
    if (t.n_pravil == C.rules) {
      report.add(Problem::overCapacity, file, number,
                 "more than " + std::to_string(C.rules) + " rules, the table's capacity");
      full = true;
      return;
    }
    if (parsed.kind != translator::RuleLineKind::rule) {
      reportRejectedRule(file, number, parsed, report);
      return;
    }
    t.rules[++t.n_pravil] = parsed.rule;
  });
  if (!anyRuleLine)
    report.add(Problem::empty, file, 0, "the file holds no rules; words are looked up only as they stand");
}

template <translator::Capacities C>
LoadReport loadRuleFile(platform::FileSystem& fs, const std::string& path, translator::BasicRuleTable<C>& t) {
  LoadReport report;
  std::string bytes;
  t.n_pravil = 0;
  if (const int code = readWholeFile(fs, path, bytes); code != 0) {
    report.add(Problem::unreadable, path, 0, failureReason(code));
    return report;
  }
  readRules(path, bytes, t, report);
  return report;
}

}  // namespace gloss
