#include "gloss/command/data_load.hpp"

#include <map>

#include "gloss/data/data_folder.hpp"

namespace gloss {

namespace {

// The first problems of each file, then for each file with more the count of the rest.
void tellProblems(const LoadReport& load, Messages& messages) {
  std::map<std::string, int> shown;
  for (const Diagnostic& d : load.diagnostics) {
    if (++shown[d.file] <= shownProblemsPerFile) messages.err("gloss: " + d.text());
  }
  for (const FileProblems& f : load.files) {
    const int rest = f.kept + f.leftOut - shownProblemsPerFile;
    if (rest > 0)
      messages.err("gloss: " + f.file + ": " + std::to_string(rest) + " more errors and warnings not shown");
  }
}

}  // namespace

std::vector<std::string> RunData::paths() const {
  std::vector<std::string> p{files.codeTableSource(), files.codeTableTarget(), files.rules(),
                             files.dictionary, files.dir + stripTableName};
  if (!expressionsFile.empty()) p.push_back(expressionsFile);
  return p;
}

bool loadRunData(const Options& o, const Host& host, Messages& messages, RunData& data) {
  const std::string dataDir = o.dataDir.empty() ? installedDataDir(host.ownPath) : o.dataDir;
  data.files = chooseDataFiles(host.fs, dataDir, o.dictionary);
  data.tables = std::make_unique<Tables>();
  LoadReport load = loadTables(host.fs, data.files, *data.tables);
  data.expressionsFile = chooseExpressionsFile(host.fs, data.files.dir, o.expressions);
  if (load.ok() && !data.expressionsFile.empty())
    load.append(loadExpressions(host.fs, data.expressionsFile, data.tables->codeTable, data.expressions));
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
  return true;
}

}  // namespace gloss
