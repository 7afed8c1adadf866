#include "gloss/data/analysis_tables.hpp"

#include "gloss/data/readable_dictionary.hpp"
#include "gloss/data/translator_formats.hpp"
#include "gloss/data/word_classes.hpp"
#include "gloss/text/utf8.hpp"

namespace gloss {

DictFormat dictionaryFormat(std::string_view bytes) {
  EncodingSniffer sniffer;
  sniffer.feed(bytes);
  return sniffer.isUtf8(true) ? DictFormat::readable : DictFormat::translator;
}

LoadReport loadTables(platform::FileSystem& fs, const DataFiles& files, Tables& tables) {
  LoadReport report =
      loadCodeTableFiles(fs, files.codeTableSource(), files.codeTableTarget(), tables.codeTable);
  report.append(loadRuleFile(fs, files.rules(), tables.rules));
  std::string bytes;
  EntryList rows;
  if (const int code = readWholeFile(fs, files.dictionary, bytes); code != 0) {
    report.add(Problem::unreadable, files.dictionary, 0, failureReason(code));
    fillDictionary(rows, tables.dictionary, tables.glosses, report);
    return report;
  }
  tables.format = dictionaryFormat(bytes);
  const auto capacity = static_cast<std::size_t>(capacities.dictEntries);
  if (tables.format == DictFormat::translator) {
    readSlovarhRows(files.dictionary, bytes, capacity, rows, report);
  } else {
    // An entry of a class that no form can have would never be found; the
    // words of the text themselves have the class x.
    ClassSet classes = classesGivenBy(tables.rules);
    classes.set('x');
    EntryRows readable(capacity, capacities.translationLength);
    // The sniffer has found every byte valid UTF-8.
    readReadableRows(files.dictionary, bytes, tables.codeTable, classes, readable, report,
                     Utf8Check::doneForAll);
    rows = std::move(readable.rows());
  }
  warnOfNoEntries(files.dictionary, rows.size(), report);
  fillDictionary(rows, tables.dictionary, tables.glosses, report);
  return report;
}

}  // namespace gloss
