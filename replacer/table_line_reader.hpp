// The line reader of replacement tables, which are DOS text files: a line ends
// at CR, and an LF right after that CR goes with it; an LF anywhere else is an
// ordinary byte of the line. A byte 26 ends the file wherever it stands.
#pragma once

#include <memory>
#include <string>

#include "platform/buffered_io.hpp"
#include "platform/short_string.hpp"

namespace replacer {

class TableLineReader {
 public:
  TableLineReader(std::unique_ptr<platform::File> file, std::string name)
      : in_(std::move(file), std::move(name), 4096) {}

  // True when no byte is left or the next byte is 26.
  bool atEnd();

  // Reads the next line, keeping its first N bytes, and moves past its line
  // end. At the end of the file the line is empty.
  template <std::size_t N>
  void readLine(platform::ShortString<N>& line) {
    line.clear();
    char c = 0;
    while (peek(c)) {
      take();
      if (c == '\r') {
        if (peek(c) && c == '\n') take();
        return;
      }
      line.push_back(c);  // bytes past the first N are skipped
    }
  }

  void close() { in_.close(); }

 private:
  // One byte of look-ahead; false at the end of the file or at a byte 26.
  bool peek(char& c);
  void take() { hasPeek_ = false; }

  platform::BufferedReader in_;
  char peeked_ = 0;
  bool hasPeek_ = false;
  bool ended_ = false;
};

}  // namespace replacer
