/*
 * Opens a file for writing only where the name is free, and wraps the descriptor in a File.
 */
#include "platform/exclusive_create.hpp"

#include <fcntl.h>

#include <cerrno>

#include "platform/host_file.hpp"
#include "platform/stop.hpp"

namespace platform {

int hostCreateNew(const std::string& path, std::unique_ptr<File>& file) {
  // O_EXCL makes the check and the creation one step, so of two runs racing for a name only one
  // gets it.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) return dosCodeFromErrno(errno, Side::writing);
  file = hostFile(fd);
  return 0;
}

}  // namespace platform
