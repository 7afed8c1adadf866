/*
 * Gives a file a new name; between two file systems the host's rename fails rather than copying.
 */
#include "platform/file_rename.hpp"

#include <cerrno>
#include <cstdio>

#include "platform/stop.hpp"

namespace platform {

int hostRename(const std::string& from, const std::string& to) {
  if (std::rename(from.c_str(), to.c_str()) != 0) return dosCodeFromErrno(errno, Side::writing);
  return 0;
}

}  // namespace platform
