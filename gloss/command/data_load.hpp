// The data of a run, loaded once before its jobs and only read by them: the
// tables from the data folder, the strip map and the words the reader knows
// (--known); the problems found in them go to standard error.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "gloss/analysis/known_words.hpp"
#include "gloss/command/messages.hpp"
#include "gloss/command/options.hpp"
#include "gloss/data/analysis_tables.hpp"
#include "gloss/data/expression_list.hpp"
#include "gloss/text/strip_map.hpp"

namespace gloss {

struct RunData {
  DataFiles files;
  std::unique_ptr<Tables> tables;
  StripMap strip;
  std::string expressionsFile;  // empty when no expressions are read
  ExpressionList expressions;
  std::string knownPath;  // --known, or empty
  KnownWords known;

  // Every file the data is read from, which no page may replace.
  std::vector<std::string> paths() const;
};

// The most errors and warnings of one data file shown one by one.
inline constexpr int shownProblemsPerFile = 20;

// Loads the data options name, telling its problems; false when it cannot
// translate any file.
bool loadRunData(const Options& options, const Host& host, Messages& messages, RunData& data);

}  // namespace gloss
