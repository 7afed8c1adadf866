// The htmlenc program: htmlenc infile outfile.
#pragma once

#include <string>
#include <vector>

#include "platform/env.hpp"

namespace htmlenc {

inline constexpr const char* usageLine = "Obr.: progr infile outfile .";
inline constexpr const char* sameFileLine = "Whodnoj i wyhodnoj fajl odin !!!";

// Converts the UTF-8 file args[0] into the code page 866 file args[1], which
// gets the input's modification time. Returns the exit code.
int run(const std::vector<std::string>& args, platform::Env& env);

}  // namespace htmlenc
