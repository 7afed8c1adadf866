// The command line of gloss.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "gloss/analysis/readings.hpp"
#include "gloss/page/face.hpp"
#include "gloss/text/text_decoder.hpp"

namespace gloss {

struct Options {
  std::vector<std::string> inputs;  // "-" for standard input
  std::string output;               // -o: a folder, or the page of the one input; "-" for standard output
  std::optional<Encoding> encoding;
  bool keepMarks = false;
  ReadingOrder order = ReadingOrder::ranked;
  std::string dataDir;
  std::string dictionary;
  // --expressions: a file of fixed expressions; empty for the data folder's
  // expressions.txt when it has one; "none" for none.
  std::string expressions;
  bool translitGlosses = true;
  int jobs = 1;
  bool debug = false;
  OutputFormat format = OutputFormat::html;
  std::string known;   // --known: the list of the words the reader knows; empty for none
  bool vocab = false;  // --vocab: NAME.vocab.tsv beside each page
  bool help = false;
  bool version = false;
};

// Parses args (without the program name); false with the reason in error
// for a usage error.
bool parseOptions(const std::vector<std::string>& args, Options& options, std::string& error);

extern const char* const usageText;

}  // namespace gloss
