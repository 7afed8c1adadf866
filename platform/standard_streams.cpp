#include "platform/standard_streams.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/descriptor_io.hpp"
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
