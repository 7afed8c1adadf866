/*
 * Decides how a page reaches its destination and keeps that decision in temporary_. While that
 * string is set, a temporary file exists that this object must either rename over the target or
 * discard; empty means the bytes went straight to their destination. A caller runs open, writes
 * and closes the file, then calls putInPlace; leaving out the last step drops a page held in a
 * temporary file.
 */
#include "gloss/command/page_file.hpp"

#include <cerrno>

#include "platform/failure_text.hpp"
#include "platform/file_kind.hpp"
#include "platform/stop.hpp"

namespace gloss {

namespace {

// Names whose file is an open descriptor or a device, never a file to replace.
bool namesADescriptor(const std::string& path) {
  return path.rfind("/dev/", 0) == 0 || path.rfind("/proc/", 0) == 0;
}

// "a/b/p.html" gives "a/b", "/p.html" gives "/", and "p.html" gives ".".
std::string folderOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? std::string("/") : path.substr(0, slash);
}

// The temporary file is a new name in the page's folder: a missing folder, or
// one that may not be written, keeps it from being made, and is named.
std::string createFailure(const platform::IoResult& r, const std::string& target) {
  switch (r.hostError) {
    case ENOENT:
      return "the folder " + folderOf(target) + ": " +
             platform::failureText({platform::dos::pathNotFound, ENOENT});
    case ENOTDIR:
    case EACCES:
    case EPERM:
    case EROFS:
      return "the folder " + folderOf(target) + ": " + platform::failureText(r);
    default:
      return platform::failureText(r);
  }
}

}  // namespace

PageFile::~PageFile() {
  if (!temporary_.empty()) host_.temporaries->discard(host_.fs, temporary_);
}

bool PageFile::open(std::unique_ptr<platform::File>& file, std::string& reason) {
  if (page_ == "-") {
    file = host_.stream(platform::Stream::output);
    return true;
  }
  if (namesADescriptor(page_)) return openInPlace(file, reason);
  platform::FileKind kind = platform::FileKind::missing;
  if (const platform::IoResult r = platform::hostResult(host_.fs.kindOf(page_, kind, target_)); !r.ok()) {
    reason = platform::failureText(r);
    return false;
  }
  if (kind == platform::FileKind::folder) {
    reason = platform::failureText({platform::dos::accessDenied, EISDIR});
    return false;
  }
  // The target is tested as well as the name, since a link with an ordinary name may lead into
  // /dev/ or /proc/.
  if ((kind != platform::FileKind::missing && kind != platform::FileKind::regular) ||
      namesADescriptor(target_))
    return openInPlace(file, reason);
  const platform::IoResult r = host_.temporaries->create(host_.fs, target_, temporary_, file);
  if (r.ok()) return true;
  // A failed create still leaves the last name it tried in temporary_; without clearing it, the
  // destructor would discard a file this object never made.
  temporary_.clear();
  reason = createFailure(r, target_);
  return false;
}

bool PageFile::openInPlace(std::unique_ptr<platform::File>& file, std::string& reason) {
  const platform::IoResult r = platform::create(host_.fs, page_, file);
  if (!r.ok()) reason = platform::failureText(r);
  return r.ok();
}

bool PageFile::putInPlace(std::string& reason) {
  if (temporary_.empty()) return true;
  const platform::IoResult r = host_.temporaries->putInPlace(host_.fs, temporary_, target_);
  // On failure temporary_ stays set, so the destructor still removes the file.
  if (!r.ok()) {
    reason = platform::failureText(r);
    return false;
  }
  temporary_.clear();
  return true;
}

}  // namespace gloss
