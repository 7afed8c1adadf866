#include "gloss/command/temporary_pages.hpp"

#include <algorithm>
#include <cerrno>

#include "platform/stop.hpp"

namespace gloss {

namespace {

// The most bytes of a name in a folder.
constexpr std::size_t nameMax = 255;
// The tries at a free name before the creation fails as it did last.
constexpr int tries = 100;

std::string temporaryName(const std::string& page, int n) {
  const std::size_t slash = page.find_last_of('/');
  const std::string folder = slash == std::string::npos ? std::string() : page.substr(0, slash + 1);
  std::string name = slash == std::string::npos ? page : page.substr(slash + 1);
  const std::string tail = ".gloss-" + std::to_string(n) + ".tmp";
  if (1 + name.size() + tail.size() > nameMax) name.resize(nameMax - 1 - tail.size());
  return folder + "." + name + tail;
}

// The failure of a call made after the run was stopped.
platform::IoResult stoppedResult() { return {platform::dos::writeFault, EINTR}; }

}  // namespace

platform::IoResult TemporaryPages::create(platform::FileSystem& fs, const std::string& page,
                                          std::string& path, std::unique_ptr<platform::File>& file) {
  platform::IoResult r;
  for (int i = 0; i < tries; ++i) {
    path = temporaryName(page, next_++);
    // Made and listed under the lock, so that a stopping signal finds every
    // file that exists.
    const std::lock_guard<std::mutex> lock(mutex_);
    if (stopped_) return stoppedResult();
    r = platform::hostResult(fs.createNew(path, file));
    if (r.ok()) {
      listed_.push_back(path);
      return r;
    }
    if (r.hostError != EEXIST) return r;
  }
  return r;
}

platform::IoResult TemporaryPages::putInPlace(platform::FileSystem& fs, const std::string& path,
                                              const std::string& page) {
  const std::lock_guard<std::mutex> lock(mutex_);
  if (stopped_) return stoppedResult();
  const platform::IoResult r = platform::hostResult(fs.renameFile(path, page));
  if (r.ok()) unlist(path);
  return r;
}

void TemporaryPages::discard(platform::FileSystem& fs, const std::string& path) {
  const std::lock_guard<std::mutex> lock(mutex_);
  if (stopped_) return;
  (void)fs.removeFile(path);
  unlist(path);
}

void TemporaryPages::removeAll(platform::FileSystem& fs) {
  const std::lock_guard<std::mutex> lock(mutex_);
  stopped_ = true;
  for (const std::string& path : listed_) (void)fs.removeFile(path);
  listed_.clear();
}

void TemporaryPages::unlist(const std::string& path) {
  listed_.erase(std::remove(listed_.begin(), listed_.end(), path), listed_.end());
}

}  // namespace gloss
