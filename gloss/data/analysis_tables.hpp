// The tables gloss analyses with: the translator's own, with room for a large
// dictionary and more rules, and every translation kept whole beside the
// dictionary. They are loaded once and only read after that, so the jobs of
// a run share them.
#pragma once

#include <string>

#include "gloss/data/entry_table.hpp"
#include "gloss/data/load_report.hpp"
#include "platform/file_system.hpp"
#include "translator/code_table.hpp"
#include "translator/dictionary/table.hpp"
#include "translator/format/capacities.hpp"
#include "translator/rules/rule_table.hpp"

namespace gloss {

// The page takes every translation whole from the glosses, never from the
// engine's entries, so these hold the least they can: one byte, which keeps
// the dictionary a tenth of the size it would have with 255.
inline constexpr translator::Capacities capacities{
    .dictEntries = 16383, .rules = 500, .translationLength = 1, .dictSlots = 65536};

using Dictionary = translator::BasicDictionary<capacities>;
using RuleTable = translator::BasicRuleTable<capacities>;

enum class DictFormat { readable, translator };

struct Tables {
  translator::CodeTable codeTable{};
  Dictionary dictionary;
  RuleTable rules;
  Glosses glosses;
  DictFormat format = DictFormat::readable;

  const std::string& translation(int entry) const { return fullTranslation(dictionary, glosses, entry); }
};

// Where the data lies: the code table and the rules in dir, the dictionary
// at dictionary.
struct DataFiles {
  std::string dir;  // ends with "/"
  std::string dictionary;
  DictFormat format = DictFormat::readable;

  std::string codeTableSource() const { return dir + "arab0.r"; }
  std::string codeTableTarget() const { return dir + "arab1.r"; }
  std::string rules() const { return dir + "pravila.txt"; }
};

// Loads the code table, the rules and the dictionary; the tables are fit
// for use when the report is ok().
LoadReport loadTables(platform::FileSystem& fs, const DataFiles& files, Tables& tables);

}  // namespace gloss
