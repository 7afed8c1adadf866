// Buffered access to an open File whose every call hands back the host's
// result instead of stopping the run: for a program that words its own
// failures and goes on with its other files. The first failure sticks: later
// calls touch the host no more and hand back the same result.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_system.hpp"

namespace platform {

// What a call into the host came to: 0, or the DOS code of its failure and
// the host's own error behind it (an errno value, 0 when there is none).
struct [[nodiscard]] IoResult {
  int code = 0;
  int hostError = 0;

  bool ok() const { return code == 0; }
};

// The result of a host call that returned code, with the host's error that
// the failure noted (host_error.hpp).
IoResult hostResult(int code);

// Opens path for reading, or creates it (emptying a file that exists).
IoResult openRead(FileSystem& fs, const std::string& path, std::unique_ptr<File>& file);
IoResult create(FileSystem& fs, const std::string& path, std::unique_ptr<File>& file);

// Hands out the bytes of a file a block at a time.
class CheckedReader {
 public:
  explicit CheckedReader(std::unique_ptr<File> file, std::size_t blockSize = 65536);

  // The next block into chunk, which is empty at the end of the file; once
  // the end is met the host is asked no more, so a terminal is read to its
  // end only once.
  IoResult nextChunk(std::string_view& chunk);
  // The size of the file when the host tells it, else 0.
  std::uint64_t sizeOrZero();
  IoResult close();

 private:
  std::unique_ptr<File> file_;
  std::vector<char> buf_;
  bool ended_ = false;
  IoResult failure_;
};

// Collects bytes and writes them out in blocks; a run of bytes at least a
// block long goes to the host straight from where the caller holds it.
class CheckedWriter {
 public:
  explicit CheckedWriter(std::unique_ptr<File> file, std::size_t blockSize = 65536);

  IoResult write(std::string_view s) {
    // Most writes are a few bytes that leave the buffer short of full.
    if (s.size() < buf_.size() - count_) {
      std::memcpy(buf_.data() + count_, s.data(), s.size());
      count_ += s.size();
      return failure_;
    }
    return writeLong(s);
  }
  IoResult flush();
  // Writes what is buffered and closes the file; after a failure the file is
  // left for the destructor to let go.
  IoResult close();
  // The first failure so far, or 0.
  IoResult failure() const { return failure_; }

 private:
  IoResult writeLong(std::string_view s);
  IoResult put(const char* bytes, std::size_t n);

  std::unique_ptr<File> file_;
  std::vector<char> buf_;
  std::size_t count_ = 0;
  IoResult failure_;
};

}  // namespace platform
