/*
 * Collects the problems found in loaded data, with a cap for each file. add is the one way in for
 * a new problem: it keeps the full diagnostic up to the cap and afterwards only counts, by file
 * and by kind. The queries therefore combine the kept diagnostics with those counters.
 */
#include "gloss/data/load_report.hpp"

#include <algorithm>

namespace gloss {

std::string Diagnostic::text() const {
  std::string out = file;
  if (line > 0) {
    out.push_back(':');
    out.append(std::to_string(line));
  }
  out.append(isWarning() ? ": warning: " : ": ");
  out.append(reason);
  return out;
}

bool LoadReport::ok() const {
  for (const Diagnostic& d : diagnostics) {
    if (!d.isWarning()) return false;
  }
  // An error past the cap has no diagnostic, so only its counter can reveal it.
  for (std::size_t p = 0; p < problemKinds; ++p) {
    if (leftOutOf_[p] != 0 && !isWarning(static_cast<Problem>(p))) return false;
  }
  return true;
}

int LoadReport::count(Problem p) const {
  int n = leftOutOf_[static_cast<std::size_t>(p)];
  for (const Diagnostic& d : diagnostics) n += d.problem == p ? 1 : 0;
  return n;
}

int LoadReport::problemsOf(const std::string& file) const {
  const auto it =
      std::find_if(files.begin(), files.end(), [&](const FileProblems& f) { return f.file == file; });
  return it == files.end() ? 0 : it->kept + it->leftOut;
}

FileProblems& LoadReport::problemsIn(const std::string& file) {
  const auto it =
      std::find_if(files.begin(), files.end(), [&](const FileProblems& f) { return f.file == file; });
  // The reference returned lasts only until another file is added to files.
  if (it != files.end()) return *it;
  files.push_back({file, 0, 0});
  return files.back();
}

void LoadReport::add(Problem p, std::string file, int line, std::string reason) {
  FileProblems& f = problemsIn(file);
  if (f.kept >= keptPerFile) {
    ++f.leftOut;
    ++leftOutOf_[static_cast<std::size_t>(p)];
    return;
  }
  ++f.kept;
  // The file name is moved only now, after problemsIn has used it.
  diagnostics.push_back({p, std::move(file), line, std::move(reason)});
}

void LoadReport::append(const LoadReport& other) {
  // The cap applies to the sum: 600 kept here and 700 kept there leave 1000 kept and 300 counted.
  // What other had only counted is added afterwards.
  for (const Diagnostic& d : other.diagnostics) add(d.problem, d.file, d.line, d.reason);
  for (const FileProblems& f : other.files) problemsIn(f.file).leftOut += f.leftOut;
  for (std::size_t p = 0; p < problemKinds; ++p) leftOutOf_[p] += other.leftOutOf_[p];
}

}  // namespace gloss
