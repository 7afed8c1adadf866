// One job: one text read, analysed and written as one page (or, with
// --format=tsv, one table of its words), and with --vocab its vocabulary.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "gloss/analysis/known_words.hpp"
#include "gloss/analysis/readings.hpp"
#include "gloss/command/host_access.hpp"
#include "gloss/data/analysis_tables.hpp"
#include "gloss/data/expression_list.hpp"
#include "gloss/page/entry_glosses.hpp"
#include "gloss/page/face.hpp"
#include "gloss/text/strip_map.hpp"
#include "gloss/text/text_decoder.hpp"
#include "gloss/text/text_splitter.hpp"

namespace gloss {

// What every job of a run shares; nothing of it changes while they run.
struct JobSettings {
  const Tables& tables;
  const StripMap& strip;
  GlossText glossText;
  std::optional<Encoding> encoding;
  bool keepMarks = false;
  bool debug = false;
  WordLetters letters = WordLetters::translator;
  OutputFormat format = OutputFormat::html;
  ReadingOrder order = ReadingOrder::ranked;
  // The fixed expressions whose words become units; nullptr for none
  // (--expressions none, or --order=rules).
  const ExpressionList* expressions = nullptr;
  const KnownWords* known = nullptr;  // --known; null for none
};

// With the readable data a word is a run of Arabic letters and marks; with
// data in the translator's format it is what the translator reads.
inline WordLetters wordLettersOf(DictFormat format) {
  return format == DictFormat::readable ? WordLetters::arabic : WordLetters::translator;
}

struct JobTarget {
  std::string input;  // "-": standard input
  std::string page;   // "-": standard output
  std::string title;
  std::string vocab;  // the vocabulary beside the page (--vocab); empty for none
};

struct JobResult {
  bool ok = false;
  std::int64_t words = 0;
  std::int64_t translated = 0;
  std::vector<std::string> warnings;  // without the name of the file
  std::string error;                  // why the job failed, without the name of the file
};

// Bytes of the input read so far, and its size when known (else 0).
using Progress = std::function<void(std::uint64_t done, std::uint64_t size)>;

JobResult runJob(Host& host, const JobSettings& settings, const JobTarget& target, const Progress& progress);

}  // namespace gloss
