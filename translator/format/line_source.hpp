// Where a parser of a data file takes its lines from: the translator's line
// reader over the open file, or lines already read. A parser over a line
// source reads the lines in the very order the format asks for them, so a
// loader that reads a file as it parses it makes the same calls whatever
// the source.
#pragma once

#include <concepts>
#include <cstddef>
#include <vector>

#include "platform/text_reader.hpp"

namespace translator {

using Line = platform::TextReader::Line;

// atEnd(): no line is left (the end of the file, or a byte 26 where a line
// would begin); readLine(line): the next line, or an empty one at the end.
template <typename T>
concept LineSource = requires(T& in, Line& line) {
  { in.atEnd() } -> std::convertible_to<bool>;
  in.readLine(line);
};

// Lines already read, handed out as a line reader hands out those of a file.
class ReadLines {
 public:
  explicit ReadLines(const std::vector<Line>& lines) : lines_(lines) {}

  [[nodiscard]] bool atEnd() const { return next_ == lines_.size(); }
  void readLine(Line& line) {
    if (atEnd()) {
      line.clear();
      return;
    }
    line = lines_[next_++];
  }

 private:
  const std::vector<Line>& lines_;
  std::size_t next_ = 0;
};

static_assert(LineSource<platform::TextReader>);
static_assert(LineSource<ReadLines>);

}  // namespace translator
