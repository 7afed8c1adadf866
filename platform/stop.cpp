/*
 * Translates host errors into DOS codes, noting each on the way, and ends a run by throwing a Stop
 * that carries the exit code.
 */
#include "platform/stop.hpp"

#include <cerrno>

#include "platform/host_error.hpp"

namespace platform {

namespace {

int dosCodeOf(int err, Side side) {
  switch (err) {
    case ENOENT:
      return dos::fileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
      return dos::pathNotFound;
    case EMFILE:
    case ENFILE:
      return dos::tooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    case ETXTBSY:
    case EISDIR:
      return dos::accessDenied;
    default:
      // An error without a case of its own depends on the side alone: EIO gives 100 when reading
      // and 101 when writing.
      return side == Side::reading ? dos::readFault : dos::writeFault;
  }
}

}  // namespace

int dosCodeFromErrno(int err, Side side) {
  const int code = dosCodeOf(err, side);
  noteHostFailure(code, err);
  return code;
}

void stop() { throw Stop{}; }

void ioStop(int code, const std::string& fileName) {
  Stop s;
  s.exitCode = code;
  s.ioFailure = true;
  s.fileName = fileName;
  throw s;
}

}  // namespace platform
