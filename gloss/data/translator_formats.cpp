/*
 * Turns the bytes of the translator's code table and dictionary files into a table and a list of
 * rows, and words the error for a rejected rule line. Lines are parsed by the translator's own
 * functions, and what goes wrong is added to a LoadReport while the work goes on. A code table
 * needs both its files, read in step after their heads; dictionary rows are only collected here,
 * and the caller places them in a table afterwards.
 */
#include "gloss/data/translator_formats.hpp"

#include "translator/dictionary/entry_line.hpp"
#include "translator/format/line_source.hpp"
#include "translator/translit.hpp"

namespace gloss {

namespace {

// The pair reader steps through two files side by side, while forEachTextLine pushes the lines of
// one file at a callback, so the lines are gathered first.
std::vector<translator::Line> linesOf(std::string_view bytes) {
  std::vector<translator::Line> lines;
  forEachTextLine(bytes, [&](int, const platform::ShortString<255>& line) { lines.push_back(line); });
  return lines;
}

// Whether a pair line follows the file's head; an error when none does.
bool skipHead(const std::string& name, translator::ReadLines& in, LoadReport& report) {
  if (translator::skipCodeTableHead(in)) return true;
  report.add(Problem::damaged, name, 0, "no line follows a line \"^$^\" (the end of the head)");
  return false;
}

}  // namespace

void readCodeTable(const std::string& sourceName, std::string_view source, const std::string& targetName,
                   std::string_view target, translator::CodeTable& table, LoadReport& report) {
  // The identity comes first, so bytes that no pair names map to themselves and the table is
  // usable even when a head is bad.
  table = translator::identityCodeTable();
  const std::vector<translator::Line> sourceLines = linesOf(source);
  const std::vector<translator::Line> targetLines = linesOf(target);
  translator::ReadLines from(sourceLines);
  translator::ReadLines to(targetLines);
  // Both heads are skipped before either result is tested, so one run reports the errors of both
  // files.
  const bool sourceOk = skipHead(sourceName, from, report);
  const bool targetOk = skipHead(targetName, to, report);
  if (sourceOk && targetOk) translator::readCodePairs(from, to, table);
}

LoadReport loadCodeTableFiles(platform::FileSystem& fs, const std::string& sourcePath,
                              const std::string& targetPath, translator::CodeTable& table) {
  LoadReport report;
  std::string source;
  std::string target;
  const int sourceCode = readWholeFile(fs, sourcePath, source);
  const int targetCode = readWholeFile(fs, targetPath, target);
  if (sourceCode != 0) report.add(Problem::unreadable, sourcePath, 0, failureReason(sourceCode));
  if (targetCode != 0) report.add(Problem::unreadable, targetPath, 0, failureReason(targetCode));
  if (sourceCode != 0 || targetCode != 0) {
    // The caller's old table is replaced here too, so a failed load leaves the identity and not
    // stale pairs.
    table = translator::identityCodeTable();
    return report;
  }
  readCodeTable(sourcePath, source, targetPath, target, table, report);
  return report;
}

bool readSlovarhRows(const std::string& file, std::string_view bytes, std::size_t capacity, EntryList& rows,
                     LoadReport& report) {
  bool full = false;
  const SourceFile source(file);
  forEachTextLine(bytes, [&](int number, const platform::ShortString<255>& line) {
    // The callback cannot end the walk over the lines, so after the refused entry this flag makes
    // it pass over the rest.
    if (full) return;
    const translator::EntryLine entry = translator::parseEntryLine(line.view());
    if (entry.kind == translator::EntryLineKind::none) return;
    if (entry.kind == translator::EntryLineKind::damaged) {
      report.add(Problem::damaged, file, number,
                 "an entry has three fields (headword, class, translation); this line has fewer");
      return;
    }
    // Tested only once the line is known to be an entry, so comments and damaged lines use up no
    // capacity. Rows already in the list before the call do count.
    if (rows.size() >= capacity) {
      reportOverCapacity(file, number, capacity, report);
      full = true;
      return;
    }
    EntryRow row;
    row.key = translator::entryKey(entry.headword, entry.classLetter);
    row.shortTranslation = std::string(entry.translation);
    row.gloss.translation = entry.translation;
    // Made from the key's word and not from the file's field, so it shows the headword as the key
    // holds it.
    row.gloss.headword = translator::translitString(row.key.word).view();
    row.gloss.file = source;
    row.gloss.line = number;
    rows.push_back(std::move(row));
  });
  // Damaged lines still give true; they show only in the report.
  return !full;
}

void reportRejectedRule(const std::string& file, int line, const translator::RuleLine& rule,
                        LoadReport& report) {
  report.add(Problem::damaged, file, line,
             rule.kind == translator::RuleLineKind::noProcedure
                 ? std::string("a rule has five fields (condition, pattern, new tags, template, procedure)")
                 : "suspicious rule: the procedure '" + rule.rule.procedure.str() +
                       "' is neither '.' nor a name that begins with a letter");
}

}  // namespace gloss
