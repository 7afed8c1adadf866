#include "gloss/data/analysis_tables.hpp"

#include "gloss/data/readable_dictionary.hpp"
#include "gloss/data/translator_formats.hpp"
#include "gloss/data/word_classes.hpp"

namespace gloss {

LoadReport loadTables(platform::FileSystem& fs, const DataFiles& files, Tables& tables) {
  LoadReport report =
      loadCodeTableFiles(fs, files.codeTableSource(), files.codeTableTarget(), tables.codeTable);
  report.append(loadRuleFile(fs, files.rules(), tables.rules));
  tables.format = files.format;
  if (files.format == DictFormat::translator) {
    report.append(loadSlovarh(fs, files.dictionary, tables.dictionary, tables.glosses));
    return report;
  }
  // An entry of a class that no form can have would never be found; the
  // words of the text themselves have the class x.
  ClassSet classes = classesGivenBy(tables.rules);
  classes.set('x');
  report.append(loadReadableDictionary(fs, {files.dictionary}, tables.codeTable, classes, tables.dictionary,
                                       tables.glosses));
  return report;
}

}  // namespace gloss
