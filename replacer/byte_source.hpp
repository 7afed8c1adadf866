// The input of a replacement run. Its blocks are read as any buffered file
// is; what it adds is the run's own end-of-file rule: the input ends where
// its size says, and a file that yields fewer bytes than that stops the run.
// An input whose size reads as 0 at the start (a pipe, a FIFO, a /proc file)
// may still hold bytes: it is read to its real end instead.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/buffered_io.hpp"
#include "platform/console.hpp"
#include "platform/file_system.hpp"

namespace replacer {

// The unit in which a run reads its input and writes its output.
inline constexpr std::size_t ioBlockSize = 6000;

class ByteSource {
 public:
  ByteSource(std::unique_ptr<platform::File> file, std::string name, platform::Console& console)
      : in_(std::move(file), std::move(name), ioBlockSize), console_(console) {}

  // Whether every byte the file holds has been taken.
  bool atEnd();
  // Takes every byte still in the block, reading the next block first when
  // the last one is used up; never empty. A file that yields fewer bytes than
  // its size announced stops the run with "Konec fajla!!!".
  std::string_view nextBytes();

  platform::File& file() { return in_.file(); }
  const std::string& name() const { return in_.name(); }
  void close() { in_.close(); }

 private:
  // The unknown-size input: whether it is one, and the block read ahead to
  // learn whether it has ended.
  bool readToEnd_ = false;
  bool sizeAsked_ = false;
  std::string_view ahead_;

  platform::BufferedReader in_;
  platform::Console& console_;
  // Every block is taken whole, so no byte read is still buffered here.
  std::uint64_t taken_ = 0;
  std::uint64_t knownSize_ = 0;  // the file's size when last asked
};

}  // namespace replacer
