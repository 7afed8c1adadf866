#include "gloss/data/translator_formats.hpp"

#include "translator/dictionary/fields.hpp"
#include "translator/translit.hpp"

namespace gloss {

namespace {

constexpr std::string_view headEnd = "^$^";

// The pair lines after the head, or false when no line follows a marker.
bool pairLines(const std::string& name, std::string_view bytes,
               std::vector<platform::ShortString<255>>& lines, LoadReport& report) {
  bool inHead = true;
  forEachTextLine(bytes, [&](int, const platform::ShortString<255>& line) {
    if (!inHead) {
      lines.push_back(line);
    } else if (line.view() == headEnd) {
      inHead = false;
    }
  });
  if (lines.empty()) {
    report.add(Problem::damaged, name, 0, "no line follows a line \"^$^\" (the end of the head)");
    return false;
  }
  return true;
}

bool isLatinLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

bool onlyBlanks(std::string_view line) {
  for (std::size_t i = 1; i <= line.size(); ++i) {
    if (!translator::isBlank(line, i)) return false;
  }
  return true;
}

}  // namespace

void readCodeTable(const std::string& sourceName, std::string_view source, const std::string& targetName,
                   std::string_view target, translator::CodeTable& table, LoadReport& report) {
  for (std::size_t b = 0; b < table.size(); ++b) table[b] = static_cast<unsigned char>(b);
  std::vector<platform::ShortString<255>> from;
  std::vector<platform::ShortString<255>> to;
  const bool sourceOk = pairLines(sourceName, source, from, report);
  const bool targetOk = pairLines(targetName, target, to, report);
  if (!sourceOk || !targetOk) return;
  // arab0.r alone decides how many pairs there are; a missing target line
  // reads as empty, and bytes without a target keep what they had.
  for (std::size_t k = 0; k < from.size(); ++k) {
    const std::string_view t = k < to.size() ? to[k].view() : std::string_view();
    for (std::size_t i = 0; i < from[k].size() && i < t.size(); ++i)
      table[from[k].byte(i)] = static_cast<unsigned char>(t[i]);
  }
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
    for (std::size_t b = 0; b < table.size(); ++b) table[b] = static_cast<unsigned char>(b);
    return report;
  }
  readCodeTable(sourcePath, source, targetPath, target, table, report);
  return report;
}

void readSlovarhRows(const std::string& file, std::string_view bytes, std::vector<EntryRow>& rows,
                     LoadReport& report) {
  forEachTextLine(bytes, [&](int number, const platform::ShortString<255>& line) {
    const std::string_view text = line.view();
    // A line of blanks and tabs holds no entry, as for the translator.
    if (translator::isCommentLine(text) || onlyBlanks(text)) return;
    translator::FieldSplitter fields(text);
    const std::string_view word = fields.next();
    const std::string_view cls = fields.next();
    const std::string_view first = fields.next();
    if (first.empty()) {
      report.add(Problem::damaged, file, number,
                 "an entry has three fields (headword, class, translation); this line has fewer");
      return;
    }
    EntryRow row;
    row.key.word = word;
    row.key.tags = "..........";
    row.key.tags[0] = cls[0];
    const std::string_view translation = fields.restFromLast();
    row.shortTranslation = std::string(translation);
    row.gloss = {std::string(translation), std::string(translator::translitString(row.key.word).view()), file,
                 number};
    rows.push_back(std::move(row));
  });
}

bool isRuleCommentLine(std::string_view line) { return translator::isCommentLine(line); }

bool parseRuleLine(std::string_view line, translator::Rule& r) {
  translator::FieldSplitter fields(line);
  r.condTags = fields.next();
  r.pattern = fields.next();
  r.newTags = fields.next();
  r.template_ = fields.next();
  r.procedure = fields.next();
  const std::string_view p = r.procedure.view();
  // The engine carries out only "."; a name of letters is let through here
  // and refused when applied. Anything else is a slip in the file.
  return p == "." || (!p.empty() && isLatinLetter(p[0]));
}

void reportSuspiciousRule(const std::string& file, int line, const translator::Rule& rule,
                          LoadReport& report) {
  report.add(Problem::damaged, file, line,
             rule.procedure.empty()
                 ? std::string("a rule has five fields (condition, pattern, new tags, template, procedure)")
                 : "suspicious rule: the procedure '" + rule.procedure.str() +
                       "' is neither '.' nor a name that begins with a letter");
}

}  // namespace gloss
