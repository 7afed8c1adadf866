// dictcheck --lemmas: the lemma sets measured with the tables gloss itself
// analyses with, the figures of each file, of each register that several
// files share and of all of them, by class, and with --misses every word
// whose first reading names another lemma.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "gloss/analysis/readings.hpp"
#include "platform/file_system.hpp"

namespace gloss {

struct LemmaCheck {
  std::string dataDir;  // ends with '/' unless empty
  bool translatorFormat = false;
  std::vector<std::string> dictionaries;
  std::string stripTable;  // empty: the marks are kept
  std::vector<std::string> lemmaFiles;
  bool misses = false;
  ReadingOrder order = ReadingOrder::ranked;
};

// False when a lemma set cannot be read or has lines that are no word, or
// the tables or the strip table do not load; each is reported to out.
bool reportLemmas(const LemmaCheck& check, platform::FileSystem& fs, std::ostream& out);

}  // namespace gloss
