// What a loader found wrong with its data, as values: each problem names the
// file and the line, and the caller decides what becomes of the run.
#pragma once

#include <string>
#include <vector>

namespace gloss {

enum class Problem {
  unreadable,    // the file could not be opened or read
  damaged,       // a line that is no entry, rule or pair of the format
  invalidUtf8,   // a line of a UTF-8 file that is not valid UTF-8
  overCapacity,  // more entries or rules than the table holds
  collision,     // the same headword and class as an earlier entry (a warning)
};

struct Diagnostic {
  Problem problem;
  std::string file;
  int line = 0;  // 0: the file as a whole
  std::string reason;

  [[nodiscard]] bool isWarning() const { return problem == Problem::collision; }
  // "FILE:LINE: reason", "FILE:LINE: warning: reason", or "FILE: reason".
  [[nodiscard]] std::string text() const;
};

struct LoadReport {
  std::vector<Diagnostic> diagnostics;

  // No errors: warnings alone leave a table fit for use.
  [[nodiscard]] bool ok() const;
  [[nodiscard]] int count(Problem p) const;
  void add(Problem p, std::string file, int line, std::string reason) {
    diagnostics.push_back({p, std::move(file), line, std::move(reason)});
  }
  void append(const LoadReport& other) {
    diagnostics.insert(diagnostics.end(), other.diagnostics.begin(), other.diagnostics.end());
  }
};

}  // namespace gloss
