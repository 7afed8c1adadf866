// The two ends of a replacement run: a source that hands out its bytes in
// blocks and a sink that takes the output in pieces. The engine knows no
// more of either; a file, a pipe or a string in memory may stand behind them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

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
  // The bytes after a block that the engine may read (and ignore).
  static constexpr std::size_t readPast = 128;
  // The bytes before a block that it may read (and ignore).
  static constexpr std::size_t readBefore = 16;

  virtual ~ByteSource() = default;
  // Whether every byte has been taken.
  virtual bool atEnd() = 0;
  // The next block, up to ioBlockSize bytes and never empty; asked for only
  // when atEnd is false. At least readBefore readable bytes come before it
  // and readPast follow it.
  virtual std::string_view nextBytes() = 0;
};

class ByteSink {
 public:
  virtual ~ByteSink() = default;
  // Takes the next n bytes of the output.
  virtual void write(const char* bytes, std::size_t n) = 0;
};

// Bytes in memory as a source, in blocks as a file of them would give.
class StringSource final : public ByteSource {
 public:
  // The bytes must outlive the source.
  explicit StringSource(std::string_view bytes) : bytes_(bytes) {}

  bool atEnd() override { return taken_ == bytes_.size(); }
  std::string_view nextBytes() override;

 private:
  std::string_view bytes_;
  std::size_t taken_ = 0;
  // The first block, which the bytes need not come after anything readable,
  // and the last ones, which they do not follow far enough.
  std::array<char, readBefore + ioBlockSize + readPast> copy_{};
};

// The output appended to a string.
class StringSink final : public ByteSink {
 public:
  explicit StringSink(std::string& out) : out_(out) {}
  void write(const char* bytes, std::size_t n) override { out_.append(bytes, n); }

 private:
  std::string& out_;
};

}  // namespace replacer
