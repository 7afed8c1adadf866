// The line reader of replacement tables, which are DOS text files: a line ends
// at CR, and an LF right after that CR goes with it; an LF anywhere else is an
// ordinary byte of the line. A byte 26 ends the file wherever it stands. A
// read that fails ends the file too, and the reader keeps its code for the
// one who reads the table to report.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/file_system.hpp"
#include "platform/short_string.hpp"

namespace replacer {

class TableLineReader {
 public:
  // The file is read in blocks of this many bytes.
  static constexpr std::size_t blockSize = 4096;

  // The file must outlive the reader; its owner closes it.
  explicit TableLineReader(platform::File& file) : file_(file) {}

  // True when no byte is left, the next byte is 26 or a read failed.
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

  // The DOS code of the read that failed, or 0 while none has.
  int failure() const { return failure_; }

 private:
  // One byte of look-ahead; false at the end of the file or at a byte 26.
  bool peek(char& c);
  void take() { hasPeek_ = false; }
  bool refill();

  platform::File& file_;
  std::vector<char> buf_ = std::vector<char>(blockSize);
  std::size_t pos_ = 0;
  std::size_t count_ = 0;
  char peeked_ = 0;
  bool hasPeek_ = false;
  bool ended_ = false;
  int failure_ = 0;
};

}  // namespace replacer
