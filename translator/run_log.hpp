// The run log protokol.txt: the run's counts and the use of every entry.
#pragma once

#include <cstdint>
#include <string>

#include "translator/state.hpp"

namespace translator {

// translated / words with four decimals, to the nearest 0.0001 with halves
// rounded up, worked out in integers; "0.0000" when there were no words.
std::string ratioText(std::int32_t translated, std::int32_t words);

// Creates protokol.txt in the data folder, replacing an older one.
void writeProtocol(TranslatorState& s);

}  // namespace translator
