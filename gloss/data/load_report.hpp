// What a loader found wrong with its data, as values: each problem names the
// file and the line, and the caller decides what becomes of the run. A file
// full of problems (a binary file, say) keeps only its first ones; the rest
// are counted.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace gloss {

enum class Problem {
  unreadable,    // the file could not be opened or read
  damaged,       // a line that is no entry, rule or pair of the format
  invalidUtf8,   // a line of a UTF-8 file that is not valid UTF-8
  overCapacity,  // more entries or rules than the table holds
  collision,     // the same headword and class as an earlier entry (a warning)
  empty,         // a file without a single entry or rule (a warning)
};
inline constexpr std::size_t problemKinds = 6;

// Whether a problem of the kind leaves the table fit for use.
[[nodiscard]] inline bool isWarning(Problem p) { return p == Problem::collision || p == Problem::empty; }

struct Diagnostic {
  Problem problem;
  std::string file;
  int line = 0;  // 0: the file as a whole
  std::string reason;

  [[nodiscard]] bool isWarning() const { return gloss::isWarning(problem); }
  // "FILE:LINE: reason", "FILE:LINE: warning: reason", or "FILE: reason".
  [[nodiscard]] std::string text() const;
};

// The problems of one file: how many are kept, how many only counted.
struct FileProblems {
  std::string file;
  int kept = 0;
  int leftOut = 0;
};

class LoadReport {
 public:
  // The most problems kept of one file.
  static constexpr int keptPerFile = 1000;

  std::vector<Diagnostic> diagnostics;  // the problems kept, in the order found
  std::vector<FileProblems> files;      // each file that had a problem, in that order

  // No errors, kept or counted: warnings alone leave a table fit for use.
  [[nodiscard]] bool ok() const;
  // The problems of the kind, kept or counted.
  [[nodiscard]] int count(Problem p) const;
  // The problems of file, kept or counted.
  [[nodiscard]] int problemsOf(const std::string& file) const;
  void add(Problem p, std::string file, int line, std::string reason);
  void append(const LoadReport& other);

 private:
  FileProblems& problemsIn(const std::string& file);

  std::array<int, problemKinds> leftOutOf_{};
};

}  // namespace gloss
