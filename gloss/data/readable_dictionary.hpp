// The readable dictionary: UTF-8 lines "arabic<TAB>class<TAB>Russian", each
// optionally followed by key=value columns (voc, sg, rank, pos, name; see
// examples/large/README.md), "#" comment lines and blank lines, loaded into
// the engine's table. A headword
// goes through windows-1256 (folding the Arabic it lacks) and the code table
// into the working alphabet, as the translator's data builder does; the
// translation is kept whole beside the table, and the entry holds its 7-bit
// transliteration cut to the table's width.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "gloss/data/data_file.hpp"
#include "gloss/data/entry_table.hpp"
#include "gloss/data/load_report.hpp"
#include "gloss/data/word_classes.hpp"
#include "translator/code_table.hpp"

namespace gloss {

// A headword written in Arabic letters, in the working alphabet (its word
// only), or false with the reason it cannot be.
bool codeReadableHeadword(std::string_view arabic, const translator::CodeTable& table,
                          translator::DictKey& key, std::string& reason);

// Whether the bytes a reader is given are known to be valid UTF-8 (the
// sniffer has seen them all), so that no line needs checking again.
enum class Utf8Check { eachLine, doneForAll };

// Adds the entries of one file's bytes to rows; every damaged line is
// reported (file, line, reason) and left out. An entry past the capacity of
// rows is an error of its line, and nothing after it is read: then it
// returns false.
bool readReadableRows(const std::string& file, std::string_view bytes, const translator::CodeTable& table,
                      const ClassSet& classes, EntryRows& rows, LoadReport& report,
                      Utf8Check check = Utf8Check::eachLine);

// Loads the files in the order given, as if they were one, into d and
// glosses, sorted as the translator sorts and checked for collisions; an
// entry past the table's capacity ends the reading. The table is fit for
// use when the report is ok(); it never waits or stops.
template <translator::Capacities C>
LoadReport loadReadableDictionary(platform::FileSystem& fs, const std::vector<std::string>& paths,
                                  const translator::CodeTable& table, const ClassSet& classes,
                                  translator::BasicDictionary<C>& d, Glosses& glosses) {
  LoadReport report;
  EntryRows rows(static_cast<std::size_t>(C.dictEntries), C.translationLength);
  std::string bytes;
  for (const std::string& path : paths) {
    if (const int code = readWholeFile(fs, path, bytes); code != 0) {
      report.add(Problem::unreadable, path, 0, failureReason(code));
      continue;
    }
    const std::size_t before = rows.rows().size();
    const bool roomLeft = readReadableRows(path, bytes, table, classes, rows, report);
    warnOfNoEntries(path, rows.rows().size() - before, report);
    if (!roomLeft) break;
  }
  fillDictionary(rows.rows(), d, glosses, report);
  return report;
}

}  // namespace gloss
