// dictcheck: the quality check of a dictionary against the rules that are
// to reach its entries. It reports entries that are never found (a second
// entry of a headword and class, a class no chain of rules reaches), lines
// that are damaged or not UTF-8, the share of a text's words the
// dictionary translates through the translator's own engine, and how often
// the first reading gloss shows a word of an annotated text names its lemma.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "platform/file_system.hpp"

namespace gloss {

// args: the command-line arguments after the program name. The report goes
// to out, usage errors to err. Exit code 0 when nothing was found, 1 when
// some problem was (a wrong first reading is none), 2 for a usage error.
int runDictcheck(const std::vector<std::string>& args, platform::FileSystem& fs, std::ostream& out,
                 std::ostream& err);

}  // namespace gloss
