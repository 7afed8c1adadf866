#include "platform/standard_streams.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/stop.hpp"

namespace platform {
namespace {

class StreamFile final : public File {
 public:
  explicit StreamFile(int fd) : fd_(fd) {}

  int read(char* buf, std::size_t n, std::size_t& got) override {
    got = 0;
    while (got < n) {
      const ssize_t r = ::read(fd_, buf + got, n - got);
      if (r < 0) {
        if (errno == EINTR) continue;
        return dosCodeFromErrno(errno, Side::reading);
      }
      if (r == 0) break;
      got += static_cast<std::size_t>(r);
    }
    return 0;
  }

  int write(const char* buf, std::size_t n) override {
    std::size_t done = 0;
    while (done < n) {
      const ssize_t w = ::write(fd_, buf + done, n - done);
      if (w < 0) {
        if (errno == EINTR) continue;
        return dosCodeFromErrno(errno, Side::writing);
      }
      if (w == 0) return dos::writeFault;
      done += static_cast<std::size_t>(w);
    }
    return 0;
  }

  int size(std::uint64_t& bytes) override {
    struct stat st {};
    if (::fstat(fd_, &st) != 0) return dosCodeFromErrno(errno, Side::reading);
    bytes = S_ISREG(st.st_mode) ? static_cast<std::uint64_t>(st.st_size) : 0;
    return 0;
  }
  int getTime(FileTime&) override { return 0; }
  int setTime(const FileTime&) override { return 0; }
  int close() override { return 0; }

 private:
  int fd_;
};

}  // namespace

std::unique_ptr<File> standardStream(Stream s) { return std::make_unique<StreamFile>(static_cast<int>(s)); }

bool isTerminal(Stream s) { return ::isatty(static_cast<int>(s)) == 1; }

bool isDirectory(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace platform
