// The input file of a replacement run, under the run's own end-of-file rule:
// the input ends where its size says, and a file that yields fewer bytes than
// that stops the run. An input whose size reads as 0 at the start (a pipe, a
// FIFO, a /proc file) may still hold bytes: it is read to its real end
// instead. A small file is read block by block, a large one in calls of
// hostCallSize.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/console.hpp"
#include "platform/file_system.hpp"
#include "replacer/byte_stream.hpp"

namespace replacer {

class FileSource final : public ByteSource {
 public:
  FileSource(std::unique_ptr<platform::File> file, std::string name, platform::Console& console)
      : file_(std::move(file)), name_(std::move(name)), console_(console) {}

  bool atEnd() override;
  // A file that yields fewer bytes than its size announced stops the run
  // with "Konec fajla!!!"; a failed call stops it with the file's name.
  std::string_view nextBytes() override;

  platform::File& file() { return *file_; }
  const std::string& name() const { return name_; }
  void close();

 private:
  // One read from the host; false at the file's end.
  bool fill();

  std::unique_ptr<platform::File> file_;
  std::string name_;
  platform::Console& console_;
  // What one call reads, with room to read before and after it.
  std::vector<char> buf_ = std::vector<char>(readBefore + maxBlocksPerCall * ioBlockSize + readPast);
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
