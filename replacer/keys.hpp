// The command line of replacer: the usage text, the key letters and where the
// table file is looked for.
#pragma once

#include <string>
#include <string_view>

#include "platform/console.hpp"

namespace replacer {

void printUsage(platform::Console& console);

// The key as far as its letters count: the first 10 characters.
std::string_view keyText(std::string_view firstArgument);

inline bool hasKeyLetter(std::string_view text, char letter) {
  return text.find(letter) != std::string_view::npos;
}

// The directory of the program file, with its trailing "/"; a path without
// one stops the run with the "ProgName: s=" line.
std::string ProgName(const std::string& ownPath, platform::Console& console);

}  // namespace replacer
