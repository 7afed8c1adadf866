/*
 * Carries out file operations on host descriptors. A successful open wraps its descriptor in a
 * HostFile, which owns it until close or destruction, and a failing errno becomes a DOS code at
 * the point of failure. Descriptors opened by openRead also go on the list of open inputs and
 * leave it just before they are closed. The functions at the end work through the FileSystem
 * interface, so they serve other implementations too: two hand a failed open to ioStop, and one
 * decides whether two paths lead to the same file.
 */
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <array>
#include <cerrno>

#include "platform/descriptor_io.hpp"
#include "platform/exclusive_create.hpp"
#include "platform/file_kind.hpp"
#include "platform/file_removal.hpp"
#include "platform/file_rename.hpp"
#include "platform/file_system.hpp"
#include "platform/host_error.hpp"
#include "platform/host_file.hpp"
#include "platform/host_inputs.hpp"
#include "platform/make_folder.hpp"
#include "platform/stop.hpp"

namespace platform {
namespace {

class HostFile final : public File {
 public:
  explicit HostFile(int fd) : fd_(fd) {}
  ~HostFile() override {
    if (fd_ >= 0) {
      // Forgotten before the close: once closed, the number can be given to another open, and a
      // stale entry would then stand for the wrong file.
      forgetOpenInput(fd_);
      ::close(fd_);
    }
  }
  // A copy would close the same descriptor a second time.
  HostFile(const HostFile&) = delete;
  HostFile& operator=(const HostFile&) = delete;

  int read(char* buf, std::size_t n, std::size_t& got) override { return readFully(fd_, buf, n, got); }
  int write(const char* buf, std::size_t n) override { return writeFully(fd_, buf, n); }

  int size(std::uint64_t& bytes) override {
    struct stat st {};
    if (::fstat(fd_, &st) != 0) return dosCodeFromErrno(errno, Side::reading);
    bytes = static_cast<std::uint64_t>(st.st_size);
    return 0;
  }

  int getTime(FileTime& t) override {
    struct stat st {};
    if (::fstat(fd_, &st) != 0) return dosCodeFromErrno(errno, Side::reading);
    t.seconds = st.st_mtim.tv_sec;
    t.nanoseconds = st.st_mtim.tv_nsec;
    // A time read from a pipe or device is marked unknown, so passing it on to setTime changes
    // nothing.
    t.known = S_ISREG(st.st_mode);
    return 0;
  }

  int setTime(const FileTime& t) override {
    if (!t.known) return 0;
    struct stat st {};
    if (::fstat(fd_, &st) != 0) return dosCodeFromErrno(errno, Side::writing);
    // A device or a pipe has no time of its own to carry: /dev/null must
    // not take the input's time even when root could give it.
    if (!S_ISREG(st.st_mode)) return 0;
    std::array<struct timespec, 2> times{};
    // Entry 0 is the access time, which UTIME_OMIT leaves alone; entry 1 is the modification time.
    times[0].tv_nsec = UTIME_OMIT;
    times[1].tv_sec = t.seconds;
    times[1].tv_nsec = t.nanoseconds;
    if (::futimens(fd_, times.data()) != 0) {
      // EPERM here means that the process does not own the file, and it gets its own result so
      // that callers can tell it from other failures.
      return errno == EPERM ? stampNotOwned : dosCodeFromErrno(errno, Side::writing);
    }
    return 0;
  }

  int close() override {
    const int fd = fd_;
    // Cleared whether or not the close succeeds, so the destructor cannot close a number that may
    // already belong to another file.
    fd_ = -1;
    forgetOpenInput(fd);
    // EINTR counts as success because Linux has released the descriptor by then. Write errors that
    // the host reports only at close come out here, while the destructor drops them.
    if (::close(fd) != 0 && errno != EINTR) return dosCodeFromErrno(errno, Side::writing);
    return 0;
  }

 private:
  int fd_;
};

// A descriptor that fstat cannot examine counts as not a directory.
bool isDirectory(int fd) {
  struct stat st {};
  return ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode);
}

// Takes the advisory lock of a shared file, waiting at most ten seconds; a
// file whose lock cannot be had is written as if there were none.
void lockShared(int fd) {
  // 1000 attempts with a pause of 10,000,000 ns (10 ms) make the ten seconds.
  constexpr int attempts = 1000;
  const struct timespec pause = {0, 10'000'000};
  for (int i = 0; i < attempts; ++i) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return;
    // Only a lock held elsewhere or a signal is worth another attempt; other errors, such as a
    // file system without locks, end the wait at once.
    if (errno != EWOULDBLOCK && errno != EINTR) return;
    ::nanosleep(&pause, nullptr);
  }
}

// Cuts the file at the first byte 26 of its last 128 bytes.
int cutEndOfFileMark(int fd) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) return dosCodeFromErrno(errno, Side::reading);
  // A file of 1000 bytes is examined from offset 872, one of 50 bytes from offset 0.
  const off_t tail = st.st_size < 128 ? st.st_size : 128;
  if (tail == 0) return 0;
  std::array<char, 128> buf{};
  const off_t from = st.st_size - tail;
  const ssize_t r = ::pread(fd, buf.data(), static_cast<std::size_t>(tail), from);
  if (r < 0) return dosCodeFromErrno(errno, Side::reading);
  for (ssize_t i = 0; i < r; ++i) {
    if (buf[static_cast<std::size_t>(i)] == 26) {
      // The mark goes too: in a file of 1000 bytes with the mark at buf[100], from + i is 972, and
      // 972 bytes remain.
      if (::ftruncate(fd, from + i) != 0) return dosCodeFromErrno(errno, Side::writing);
      break;
    }
  }
  return 0;
}

class HostFileSystem final : public FileSystem {
 public:
  int openRead(const std::string& path, std::unique_ptr<File>& file) override {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return dosCodeFromErrno(errno, Side::reading);
    // The host lets a directory be opened for reading, so it is refused here. No host call has
    // failed at this point, which is why EISDIR is noted by hand.
    if (isDirectory(fd)) {
      ::close(fd);
      noteHostFailure(dos::accessDenied, EISDIR);
      return dos::accessDenied;
    }
    noteOpenInput(fd);
    file = std::make_unique<HostFile>(fd);
    return 0;
  }

  int create(const std::string& path, std::unique_ptr<File>& file) override {
    // An existing file loses its contents already at the open. Opening for writing makes the host
    // itself refuse a directory.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) return dosCodeFromErrno(errno, Side::writing);
    file = std::make_unique<HostFile>(fd);
    return 0;
  }

  int openAppend(const std::string& path, std::unique_ptr<File>& file) override {
    // Without O_CREAT a missing file is an error. Reading is needed to look for the mark, and
    // O_APPEND puts each write at the current end, so no seek is needed after the cut.
    const int fd = ::open(path.c_str(), O_RDWR | O_APPEND | O_CLOEXEC);
    if (fd < 0) return dosCodeFromErrno(errno, Side::writing);
    if (isDirectory(fd)) {
      ::close(fd);
      return dos::accessDenied;
    }
    // Locked before the cut, so that another holder of the lock cannot be appending while the end
    // is moved. The lock lasts until the descriptor is closed.
    lockShared(fd);
    if (const int rc = cutEndOfFileMark(fd); rc != 0) {
      ::close(fd);
      return rc;
    }
    file = std::make_unique<HostFile>(fd);
    return 0;
  }

  bool identify(const std::string& path, FileId& id) override {
    struct stat st {};
    // stat follows symbolic links, so a link and its target get the same id.
    if (::stat(path.c_str(), &st) != 0) return false;
    id.device = static_cast<std::uint64_t>(st.st_dev);
    id.inode = static_cast<std::uint64_t>(st.st_ino);
    return true;
  }

  int createNew(const std::string& path, std::unique_ptr<File>& file) override {
    return hostCreateNew(path, file);
  }
  int renameFile(const std::string& from, const std::string& to) override { return hostRename(from, to); }
  int removeFile(const std::string& path) override { return hostRemove(path); }
  int makeFolder(const std::string& path) override { return hostMakeFolder(path); }
  int kindOf(const std::string& path, FileKind& kind, std::string& target) override {
    return hostKindOf(path, kind, target);
  }
};

}  // namespace

std::unique_ptr<File> hostFile(int fd) { return std::make_unique<HostFile>(fd); }

FileSystem& hostFileSystem() {
  static HostFileSystem fs;
  return fs;
}

std::unique_ptr<File> openReadOrStop(FileSystem& fs, const std::string& path, const std::string& name) {
  std::unique_ptr<File> f;
  if (const int rc = fs.openRead(path, f); rc != 0) ioStop(rc, name);
  return f;
}

std::unique_ptr<File> createOrStop(FileSystem& fs, const std::string& path, const std::string& name) {
  std::unique_ptr<File> f;
  if (const int rc = fs.create(path, f); rc != 0) ioStop(rc, name);
  return f;
}

namespace {

struct PathParts {
  std::string folder;
  std::string name;
};

// The folder part of a path ("." when it has none) and its last name.
PathParts splitPath(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return {std::string(1, '.'), path};
  // "d/x" gives "d" and "x"; "/x" keeps its slash and gives "/" and "x", since an empty folder
  // name could not be identified.
  return {std::string(path, 0, slash == 0 ? 1 : slash), std::string(path, slash + 1)};
}

// Two names of files that do not exist yet are one name when their last
// parts agree and their folders are one folder (x.htm, ./x.htm, d/../x.htm).
bool sameMissingName(FileSystem& fs, const std::string& a, const std::string& b) {
  const PathParts pa = splitPath(a);
  const PathParts pb = splitPath(b);
  // An empty last part, "." and ".." stand for folders, so they are not compared as names of new
  // files.
  if (pa.name != pb.name || pa.name.empty() || pa.name == "." || pa.name == "..") return false;
  FileId ia;
  FileId ib;
  return fs.identify(pa.folder, ia) && fs.identify(pb.folder, ib) && ia == ib;
}

}  // namespace

// Two existing files are compared by id, which also catches hard links. If just one can be
// identified they differ; the names are compared only when neither can.
bool sameFile(FileSystem& fs, const std::string& a, const std::string& b) {
  FileId ia;
  FileId ib;
  const bool hasA = fs.identify(a, ia);
  const bool hasB = fs.identify(b, ib);
  if (hasA && hasB) return ia == ib;
  return !hasA && !hasB && sameMissingName(fs, a, b);
}

}  // namespace platform
