// The replacement table: pattern and replacement byte strings in the order of
// the table file, loaded once, checked and echoed on standard output.
#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "platform/env.hpp"
#include "platform/short_string.hpp"

namespace replacer {

inline constexpr int maxPairs = 600;
inline constexpr std::size_t maxPairLength = 38;

using PairText = platform::ShortString<maxPairLength>;
// A table line as read: pattern and replacement lines count up to 255 bytes.
using TableLine = platform::ShortString<255>;

struct ReplacementPair {
  PairText pattern;
  PairText replacement;
};

struct ReplacementTable {
  std::array<ReplacementPair, maxPairs> pairs;
  int pairCount = 0;
  bool hexMode = false;
};

// Reads, checks, decodes and echoes the table at path (the name is also the
// one an I/O failure reports). hexKey is the key letter "h".
void loadReplacementTable(const std::string& path, bool hexKey, platform::Env& env, ReplacementTable& table);

// Stops with the five long-line lines when line holds more than 38 bytes.
void checkPairLineLength(const TableLine& line, platform::Console& console);

// The echo of one pair: "/pattern/replacement/" in 79 columns.
std::string pairEchoLine(const ReplacementPair& pair);

}  // namespace replacer
