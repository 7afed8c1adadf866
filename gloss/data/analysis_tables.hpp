// The tables gloss analyses with: the translator's own, with room for a large
// dictionary and more rules, and every translation kept whole beside the
// dictionary. They are loaded once and only read after that, so the jobs of
// a run share them.
#pragma once

#include <string>
#include <string_view>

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
// the dictionary a tenth of the size it would have with 255. A word may have
// many entries of a large dictionary: every one the engine can report is
// kept for the page.
inline constexpr translator::Capacities capacities{.dictEntries = 40000,
                                                   .rules = 500,
                                                   .translationLength = 1,
                                                   .dictSlots = 131072,
                                                   .hitsPerWord = translator::hitsCeiling};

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
  // The first line of the entry at position entry; its homographs are the
  // further lines the entry stands for.
  const Gloss& gloss(int entry) const {
    return glosses[static_cast<std::size_t>(dictionary.sourceOrder[entry])];
  }
};

// Where the data lies: the code table and the rules in dir, the dictionary
// at dictionary.
struct DataFiles {
  std::string dir;  // ends with "/"
  std::string dictionary;

  std::string codeTableSource() const { return dir + "arab0.r"; }
  std::string codeTableTarget() const { return dir + "arab1.r"; }
  std::string rules() const { return dir + "pravila.txt"; }
};

// The format of a dictionary's bytes: valid UTF-8 holding Arabic letters is
// the readable format, anything else the translator's.
DictFormat dictionaryFormat(std::string_view bytes);

// Loads the code table, the rules and the dictionary, each file read once
// (a pipe or a FIFO as well as a file); the dictionary's format is told by
// the bytes read. The tables are fit for use when the report is ok().
LoadReport loadTables(platform::FileSystem& fs, const DataFiles& files, Tables& tables);

}  // namespace gloss
