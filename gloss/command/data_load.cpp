/*
 * Gathers the data a run needs before a page is planned into place: the tables first, then the
 * expressions, the strip table and the known words. The order matters, since expressions and known
 * words are both read with the code table the first step fills. Problems go to the messages as
 * they are met, and a false result means the reason has been told and the caller should stop.
 */
#include "gloss/command/data_load.hpp"

#include <map>

#include "gloss/data/data_file.hpp"
#include "gloss/data/data_folder.hpp"

namespace gloss {

namespace {

// The first problems of each file, then for each file with more the count of the rest.
void tellProblems(const LoadReport& load, Messages& messages) {
  std::map<std::string, int> shown;
  for (const Diagnostic& d : load.diagnostics) {
    // The count is kept per file, so a file with many problems does not hide those of another.
    if (++shown[d.file] <= shownProblemsPerFile) messages.err("gloss: " + d.text());
  }
  for (const FileProblems& f : load.files) {
    // Zero or negative when the file's problems are within the limit; then no line is told.
    const int rest = f.kept + f.leftOut - shownProblemsPerFile;
    if (rest > 0)
      messages.err("gloss: " + f.file + ": " + std::to_string(rest) + " more errors and warnings not shown");
  }
}

// The list of known words, read once; its lines that are not UTF-8 are
// told (the first of them) and left out. False when it cannot be read.
bool loadKnownWords(const std::string& path, const Host& host, Messages& messages, RunData& data) {
  std::string bytes;
  if (const int code = readWholeFile(host.fs, path, bytes); code != 0) {
    messages.err("gloss: --known " + path + ": " + failureReason(code) + "; no file translated");
    return false;
  }
  std::vector<SkippedLine> skipped;
  data.known.read(bytes, data.tables->codeTable, skipped);
  constexpr auto shown = static_cast<std::size_t>(shownProblemsPerFile);
  for (std::size_t i = 0; i < skipped.size() && i < shown; ++i)
    messages.err("gloss: " + path + ":" + std::to_string(skipped[i].line) +
                 ": warning: not valid UTF-8 (byte " + std::to_string(skipped[i].byte) +
                 "); the line is left out");
  // The comparison also guards the unsigned subtraction below, which would wrap for a shorter
  // list.
  if (skipped.size() > shown)
    messages.err("gloss: " + path + ": " + std::to_string(skipped.size() - shown) +
                 " more errors and warnings not shown");
  return true;
}

}  // namespace

// The strip table is listed even when marks are kept and it was not read; the two optional files
// only when their paths are set.
std::vector<std::string> RunData::paths() const {
  std::vector<std::string> p{files.codeTableSource(), files.codeTableTarget(), files.rules(),
                             files.dictionary, files.dir + stripTableName};
  if (!expressionsFile.empty()) p.push_back(expressionsFile);
  if (!knownPath.empty()) p.push_back(knownPath);
  return p;
}

bool loadRunData(const Options& o, const Host& host, Messages& messages, RunData& data) {
  const std::string dataDir = o.dataDir.empty() ? installedDataDir(host.ownPath) : o.dataDir;
  data.files = chooseDataFiles(host.fs, dataDir, o.dictionary);
  data.tables = std::make_unique<Tables>();
  LoadReport load = loadTables(host.fs, data.files, *data.tables);
  data.expressionsFile = chooseExpressionsFile(host.fs, data.files.dir, o.expressions);
  // Appending puts both loads into one report, so the telling and the checks below cover the
  // expressions too.
  if (load.ok() && !data.expressionsFile.empty())
    load.append(loadExpressions(host.fs, data.expressionsFile, data.tables->codeTable, data.expressions));
  // Comes before the failure returns, so warnings are told even when loading succeeds.
  tellProblems(load, messages);
  if (load.ok() && !o.keepMarks) {
    const std::string stripPath = data.files.dir + stripTableName;
    std::string error;
    if (!data.strip.load(host.fs, stripPath, error)) {
      messages.err("gloss: " + stripPath + ": " + error);
      return false;
    }
  }
  if (!load.ok()) {
    messages.err("gloss: the data in " + data.files.dir + " does not load; no file translated");
    return false;
  }
  data.knownPath = o.known;
  return o.known.empty() || loadKnownWords(o.known, host, messages, data);
}

}  // namespace gloss
