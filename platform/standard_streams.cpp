/*
 * Wraps the process's standard descriptors in the File interface and answers two questions about
 * the host. StreamFile passes reads and writes to its descriptor, while ClosedStream turns them
 * into failures that are noted as host errors.
 */
#include "platform/standard_streams.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/descriptor_io.hpp"
#include "platform/host_error.hpp"
#include "platform/stop.hpp"

namespace platform {
namespace {

class StreamFile final : public File {
 public:
  explicit StreamFile(int fd) : fd_(fd) {}

  int read(char* buf, std::size_t n, std::size_t& got) override { return readFully(fd_, buf, n, got); }
  int write(const char* buf, std::size_t n) override { return writeFully(fd_, buf, n); }

  int size(std::uint64_t& bytes) override {
    struct stat st {};
    if (::fstat(fd_, &st) != 0) return dosCodeFromErrno(errno, Side::reading);
    // Only a regular file has a usable length here; a pipe or terminal reports 0, so 0 does not
    // prove that there is nothing to read.
    bytes = S_ISREG(st.st_mode) ? static_cast<std::uint64_t>(st.st_size) : 0;
    return 0;
  }
  // Succeeds without touching the argument, so the caller keeps whatever time it passed in.
  int getTime(FileTime&) override { return 0; }
  int setTime(const FileTime&) override { return 0; }
  int close() override { return 0; }

 private:
  int fd_;
};

class ClosedStream final : public File {
 public:
  int read(char*, std::size_t, std::size_t& got) override {
    got = 0;
    return failed(dos::readFault);
  }
  int write(const char*, std::size_t) override { return failed(dos::writeFault); }
  int size(std::uint64_t& bytes) override {
    bytes = 0;
    return failed(dos::readFault);
  }
  int getTime(FileTime&) override { return failed(dos::readFault); }
  int setTime(const FileTime&) override { return failed(dos::writeFault); }
  int close() override { return 0; }

 private:
  static int failed(int code) {
    noteHostFailure(code, EBADF);
    return code;
  }
};

}  // namespace

std::unique_ptr<File> closedStream() { return std::make_unique<ClosedStream>(); }

// The enumerators equal the descriptor numbers 0, 1 and 2; renumbering them would break this cast
// and the one in isTerminal.
std::unique_ptr<File> standardStream(Stream s) { return std::make_unique<StreamFile>(static_cast<int>(s)); }

bool isTerminal(Stream s) { return ::isatty(static_cast<int>(s)) == 1; }

bool isDirectory(const std::string& path) {
  struct stat st {};
  // stat follows symbolic links, so a link to a folder counts; a path that cannot be examined
  // gives false.
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace platform
