// The buffered input and output files of a replacement run, moved in blocks
// of ioBlockSize bytes.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/console.hpp"
#include "platform/file_system.hpp"

namespace replacer {

inline constexpr std::size_t ioBlockSize = 6000;

class ByteSource {
 public:
  ByteSource(std::unique_ptr<platform::File> file, std::string name, platform::Console& console)
      : file_(std::move(file)), name_(std::move(name)), console_(console) {}

  // Whether every byte the file holds has been taken.
  bool atEnd();
  // Takes every byte still in the block, reading the next block first when
  // the last one is used up; never empty. A file that yields fewer bytes than
  // its size announced stops the run with "Konec fajla!!!". The engine takes
  // the bytes of a block one by one from this view.
  std::string_view nextBytes() {
    fill();
    std::string_view bytes(inBuffer_.data() + inPos_, inCount_ - inPos_);
    inPos_ = inCount_;
    return bytes;
  }

  platform::File& file() { return *file_; }
  const std::string& name() const { return name_; }

 private:
  void fill() {
    if (inPos_ == inCount_) readBlock();
  }
  void readBlock();

  std::unique_ptr<platform::File> file_;
  std::string name_;
  platform::Console& console_;
  std::array<char, ioBlockSize> inBuffer_{};
  std::size_t inCount_ = 0;
  std::size_t inPos_ = 0;
  std::uint64_t position_ = 0;   // bytes read from the file so far
  std::uint64_t knownSize_ = 0;  // the file's size when last asked
};

class ByteSink {
 public:
  ByteSink(std::unique_ptr<platform::File> file, std::string name)
      : file_(std::move(file)), name_(std::move(name)) {}

  void putByte(char c) {
    outBuffer_[outCount_++] = c;
    if (outCount_ == ioBlockSize) flushOutput();
  }
  // The same blocks as putByte of every byte in turn.
  void putBytes(std::string_view bytes);
  // Writes what the buffer holds as one block; a short write is a failure.
  void flushOutput();

  platform::File& file() { return *file_; }
  const std::string& name() const { return name_; }

 private:
  std::unique_ptr<platform::File> file_;
  std::string name_;
  std::array<char, ioBlockSize> outBuffer_{};
  std::size_t outCount_ = 0;
};

}  // namespace replacer
