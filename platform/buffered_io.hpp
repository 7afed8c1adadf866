// Buffered access to an open File. Every failure stops the run with the I/O
// failure that names the file.
#pragma once

#include <cstddef>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_system.hpp"

namespace platform {

// Hands out the bytes of a file one at a time, reading it in blocks.
class BufferedReader {
 public:
  BufferedReader(std::unique_ptr<File> file, std::string name, std::size_t blockSize = 65536);

  // Next byte into c; false at the end of the file.
  bool next(char& c) {
    if (pos_ == count_ && !refill()) return false;
    c = buf_[pos_++];
    return true;
  }
  // The bytes still buffered, then the next block; empty at the end of the file.
  std::string_view nextChunk();

  File& file() { return *file_; }
  const std::string& name() const { return name_; }
  void close();

 private:
  bool refill();

  std::unique_ptr<File> file_;
  std::string name_;
  std::vector<char> buf_;
  std::size_t pos_ = 0;
  std::size_t count_ = 0;
  bool ended_ = false;
};

// Collects bytes and writes them out in blocks. Lines the program composes
// end with CR LF.
class BufferedWriter {
 public:
  BufferedWriter(std::unique_ptr<File> file, std::string name, std::size_t blockSize = 65536);

  void put(char c) {
    buf_[count_++] = c;
    if (count_ == buf_.size()) flush();
  }
  void write(std::string_view s) {
    // Most writes are a few bytes that leave the buffer short of full.
    if (s.size() < buf_.size() - count_) {
      std::memcpy(buf_.data() + count_, s.data(), s.size());
      count_ += s.size();
      return;
    }
    writeInBlocks(s);
  }
  void writeLine(std::string_view s) {
    write(s);
    endLine();
  }
  void endLine() { write("\r\n"); }
  void flush();
  // Writes what is buffered and closes the file.
  void close();

  File& file() { return *file_; }
  const std::string& name() const { return name_; }

 private:
  void writeInBlocks(std::string_view s);

  std::unique_ptr<File> file_;
  std::string name_;
  std::vector<char> buf_;
  std::size_t count_ = 0;
};

}  // namespace platform
