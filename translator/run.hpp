// The translator's run: start-up, the reading loop over the text, the end.
#pragma once

#include <string>
#include <vector>

#include "platform/env.hpp"
#include "translator/state.hpp"

namespace translator {

// args: infile, outfile and an optional third argument for debug mode. The
// data files are read from s.dataDir. Returns the exit code.
int run(TranslatorState& s, const std::vector<std::string>& args);

// The same over a fresh state with the data files in the current directory.
int run(const std::vector<std::string>& args, platform::Env& env);

}  // namespace translator
