/*
 * Makes one directory with mkdir and turns a failing errno into a DOS code.
 */
#include "platform/make_folder.hpp"

#include <sys/stat.h>

#include <cerrno>

#include "platform/stop.hpp"

namespace platform {

int hostMakeFolder(const std::string& path) {
  if (::mkdir(path.c_str(), 0777) != 0) return dosCodeFromErrno(errno, Side::writing);
  return 0;
}

}  // namespace platform
