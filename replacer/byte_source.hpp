// The input of a replacement run. The run takes it in blocks of ioBlockSize
// under its own end-of-file rule: the input ends where its size says, and a
// file that yields fewer bytes than that stops the run. An input whose size
// reads as 0 at the start (a pipe, a FIFO, a /proc file) may still hold bytes:
// it is read to its real end instead.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/console.hpp"
#include "platform/file_system.hpp"

namespace replacer {

// The unit in which a run takes its input and hands out its output.
inline constexpr std::size_t ioBlockSize = 6000;
// The most blocks one call to the host moves. A call moves a quarter of what
// has been moved so far, in whole blocks, so that a small file is read and
// written block by block as ever and a large one in few system calls.
inline constexpr std::size_t maxBlocksPerCall = 32;

// How many bytes the next call to the host moves, after `moved` bytes.
inline std::size_t hostCallSize(std::uint64_t moved) {
  const std::uint64_t blocks = moved / (4 * ioBlockSize);
  return ioBlockSize * static_cast<std::size_t>(blocks < 1                  ? 1
                                                : blocks > maxBlocksPerCall ? maxBlocksPerCall
                                                                            : blocks);
}

class ByteSource {
 public:
  static constexpr std::size_t readPast = 128;

  ByteSource(std::unique_ptr<platform::File> file, std::string name, platform::Console& console)
      : file_(std::move(file)), name_(std::move(name)), console_(console) {}

  // Whether every byte the file holds has been taken.
  bool atEnd();
  // Takes the next block, up to ioBlockSize bytes; never empty. The block is
  // followed by at least readPast bytes that may be read. A file that
  // yields fewer bytes than its size announced stops the run with
  // "Konec fajla!!!".
  std::string_view nextBytes();

  platform::File& file() { return *file_; }
  const std::string& name() const { return name_; }
  void close();

 private:
  // One read from the host; false at the file's end.
  bool fill();

  std::unique_ptr<platform::File> file_;
  std::string name_;
  platform::Console& console_;
  std::vector<char> buf_ = std::vector<char>(maxBlocksPerCall * ioBlockSize + readPast);
  std::size_t pos_ = 0;
  std::size_t count_ = 0;
  bool ended_ = false;
  std::uint64_t read_ = 0;
  // The unknown-size input: whether it is one.
  bool readToEnd_ = false;
  bool sizeAsked_ = false;
  std::uint64_t taken_ = 0;
  std::uint64_t knownSize_ = 0;  // the file's size when last asked
};

}  // namespace replacer
