// The table as the program loads it: read from its file with its echo on the
// console; a problem is shown after the echo and stops the run, an I/O
// failure stops it with the table's name.
#pragma once

#include <string>

#include "platform/env.hpp"
#include "replacer/replacement_table.hpp"

namespace replacer {

// Reads, checks, decodes and echoes the table at path (the name is also the
// one an I/O failure reports). hexKey is the key letter "h".
void loadReplacementTable(const std::string& path, bool hexKey, platform::Env& env, ReplacementTable& table);

}  // namespace replacer
