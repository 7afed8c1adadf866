/*
 * Removes a name with unlink, which takes away a symbolic link itself, not its target.
 */
#include "platform/file_removal.hpp"

#include <unistd.h>

#include <cerrno>

#include "platform/stop.hpp"

namespace platform {

int hostRemove(const std::string& path) {
  if (::unlink(path.c_str()) != 0) return dosCodeFromErrno(errno, Side::writing);
  return 0;
}

}  // namespace platform
