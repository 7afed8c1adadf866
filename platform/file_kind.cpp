/*
 * Finds what a path names by following symbolic links one at a time, so that the final path is
 * known as well as the kind. Each round examines the current target with lstat, and a link is
 * replaced by where it leads until something else, or nothing, is found.
 */
#include "platform/file_kind.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "platform/stop.hpp"

namespace platform {
namespace {

// The host's own bound on the links one path may pass through.
constexpr int maxLinks = 40;

FileKind kindOfMode(mode_t mode) {
  if (S_ISREG(mode)) return FileKind::regular;
  if (S_ISDIR(mode)) return FileKind::folder;
  if (S_ISFIFO(mode)) return FileKind::fifo;
  if (S_ISCHR(mode) || S_ISBLK(mode)) return FileKind::device;
  return FileKind::other;
}

// Where the link at path leads: its content, taken from the link's folder
// when it is relative.
bool linkTarget(const std::string& path, std::string& target) {
  std::vector<char> buf(256);
  for (;;) {
    const ssize_t n = ::readlink(path.c_str(), buf.data(), buf.size());
    if (n < 0) return false;
    // A result that fills the buffer may have been cut, so it is read again with twice the room.
    if (static_cast<std::size_t>(n) < buf.size()) {
      target.assign(buf.data(), static_cast<std::size_t>(n));
      break;
    }
    buf.resize(buf.size() * 2);
  }
  const std::size_t slash = path.find_last_of('/');
  // A link "/a/link" that holds "b" leads to "/a/b"; without a slash in path, the target stays
  // relative to the current folder.
  if (!target.empty() && target[0] != '/' && slash != std::string::npos)
    target = path.substr(0, slash + 1) + target;
  return true;
}

}  // namespace

int hostKindOf(const std::string& path, FileKind& kind, std::string& target) {
  target = path;
  // Up to 40 links may be followed before the last name is examined; if that one is a link too,
  // the loop runs out and ELOOP is reported.
  for (int links = 0; links <= maxLinks; ++links) {
    struct stat st {};
    const bool inProc = target.rfind("/proc/", 0) == 0;
    // Under /proc stat gives the kind of the open file itself, while target keeps the /proc name.
    const int rc = inProc ? ::stat(target.c_str(), &st) : ::lstat(target.c_str(), &st);
    if (rc != 0) {
      // A missing folder on the way gives ENOENT too, and so also counts as missing.
      if (errno != ENOENT) return dosCodeFromErrno(errno, Side::reading);
      kind = FileKind::missing;
      return 0;
    }
    if (!S_ISLNK(st.st_mode)) {
      kind = kindOfMode(st.st_mode);
      return 0;
    }
    std::string next;
    if (!linkTarget(target, next)) return dosCodeFromErrno(errno, Side::reading);
    target = next;
  }
  return dosCodeFromErrno(ELOOP, Side::reading);
}

}  // namespace platform
