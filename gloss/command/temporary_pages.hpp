// The temporary files of a run's pages: each page that is to replace a file
// (or to be made) is written into a new file beside it first, which takes
// the page's name once the page is complete. The run lists them here so
// that a signal that stops it takes every one of them away.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/checked_io.hpp"
#include "platform/file_system.hpp"

namespace gloss {

class TemporaryPages {
 public:
  // Makes a new file beside page, named ".NAME.gloss-N.tmp" for the page's
  // own name NAME (cut short when the whole would pass 255 bytes) and the
  // first N of this run that no file has yet, and lists it.
  platform::IoResult create(platform::FileSystem& fs, const std::string& page, std::string& path,
                            std::unique_ptr<platform::File>& file);
  // Gives the listed file path the name page, and takes it off the list.
  platform::IoResult putInPlace(platform::FileSystem& fs, const std::string& path, const std::string& page);
  // Removes the listed file path and takes it off the list.
  void discard(platform::FileSystem& fs, const std::string& path);
  // Removes every listed file; none can be made or put in place afterwards.
  // For the thread that a stopping signal wakes.
  void removeAll(platform::FileSystem& fs);

 private:
  void unlist(const std::string& path);

  std::mutex mutex_;
  std::vector<std::string> listed_;
  std::atomic<int> next_{1};
  bool stopped_ = false;
};

}  // namespace gloss
