// The line reader of the translator's text files: a line ends at CR, at LF or
// at CR LF; only its first 255 bytes count; a byte 26 where a line would
// begin ends the file.
#pragma once

#include <memory>
#include <string>

#include "platform/buffered_io.hpp"
#include "platform/short_string.hpp"

namespace platform {

class TextReader {
 public:
  using Line = ShortString<255>;

  TextReader(std::unique_ptr<File> file, std::string name) : in_(std::move(file), std::move(name), 16384) {}

  // True at the end of the file or at a byte 26 where the next line begins.
  bool atEnd();
  // Reads the next line (its first 255 bytes) and moves past its line end.
  // At the end of the file the line is empty.
  void readLine(Line& line);
  void close() { in_.close(); }

 private:
  // One byte of look-ahead over the buffered reader.
  bool peek(char& c);
  void take() { hasPeek_ = false; }

  BufferedReader in_;
  char peeked_ = 0;
  bool hasPeek_ = false;
  bool ended_ = false;
};

}  // namespace platform
