// The code table: which working-alphabet byte each input byte becomes. It is
// read from the pair files arab0.r (the bytes to map) and arab1.r (what they
// become). Each file has a head that ends with a line "^$^"; after it, line
// k of arab0.r maps its bytes one by one to those of line k of arab1.r.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "translator/format/line_source.hpp"

namespace platform {
struct Env;
}

namespace translator {

using CodeTable = std::array<unsigned char, 256>;

inline constexpr std::string_view codeSourceFile = "arab0.r";
inline constexpr std::string_view codeTargetFile = "arab1.r";
inline constexpr std::string_view codeTableHeadEnd = "^$^";

// Every byte mapped to itself: the table before any pair line.
constexpr CodeTable identityCodeTable() {
  CodeTable t{};
  for (std::size_t b = 0; b < t.size(); ++b) t[b] = static_cast<unsigned char>(b);
  return t;
}

// Reads in up to and including the "^$^" line. False when the file ends
// there or before: it holds no pair line.
template <LineSource In>
bool skipCodeTableHead(In& in) {
  Line line;
  do {
    in.readLine(line);
  } while (!in.atEnd() && line.view() != codeTableHeadEnd);
  return !in.atEnd();
}

// Reads the pair lines of both files past their heads into table. arab0.r
// alone decides how many pairs there are; a missing arab1.r line reads as
// empty, and bytes without a target keep what they had. A later pair of a
// byte wins.
template <LineSource In>
void readCodePairs(In& source, In& target, CodeTable& table) {
  Line from;
  Line to;
  do {
    source.readLine(from);
    target.readLine(to);
    for (std::size_t i = 0; i < from.size() && i < to.size(); ++i) table[from.byte(i)] = to.byte(i);
  } while (!source.atEnd());
}

// Builds table from dataDir's arab0.r and arab1.r; a file without a pair
// line stops the run after the wait for Enter.
void loadCodeTable(platform::Env& env, const std::string& dataDir, CodeTable& table);

}  // namespace translator
