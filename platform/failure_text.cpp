/*
 * Turns a failed result into a short phrase. A recorded host error is looked up first among fixed
 * phrases, and one that has none falls back to the host's own text and name. Without a host error
 * the DOS code alone picks the words.
 */
#include "platform/failure_text.hpp"

#include <cerrno>

#include "platform/host_error.hpp"
#include "platform/stop.hpp"

namespace platform {
namespace {

// The words of the failures a user meets, or nullptr.
const char* wordsOfHostError(int err, int code) {
  switch (err) {
    case ENOENT:
      // A missing folder on the way is told by the caller as a path failure.
      return code == dos::pathNotFound ? "no such folder" : "no such file";
    case ENOTDIR:
      return "a part of the path is not a folder";
    case EISDIR:
      return "is a folder";
    case EACCES:
    case EPERM:
      return "access denied";
    case EROFS:
      return "read-only file system";
    case ETXTBSY:
      return "the file is a program that is running";
    case ENOSPC:
      return "no space left on the device";
    case EDQUOT:
      return "disk quota exceeded";
    case EFBIG:
      return "the file would pass the size allowed";
    case EMFILE:
    case ENFILE:
      return "too many open files";
    case ENAMETOOLONG:
      return "the name is too long";
    case ELOOP:
      return "too many symbolic links on the way";
    case EIO:
      return "input/output error";
    case EPIPE:
      return "broken pipe: the reader has gone";
    case EBADF:
      return "the stream is closed";
    case EEXIST:
      return "exists already";
    default:
      return nullptr;
  }
}

// These words are coarser than those of a host error: a full disk known only as writeFault reads
// "write error".
std::string wordsOfDosCode(int code) {
  switch (code) {
    case dos::fileNotFound:
      return "no such file";
    case dos::pathNotFound:
      return "no such folder";
    case dos::tooManyOpenFiles:
      return "too many open files";
    case dos::accessDenied:
      return "access denied";
    case dos::readFault:
      return "read error";
    case dos::writeFault:
      return "write error";
    default:
      // A code without words keeps its number, so 152 gives "failure 152".
      return "failure " + std::to_string(code);
  }
}

}  // namespace

std::string failureText(const IoResult& r) {
  if (r.hostError == 0) return wordsOfDosCode(r.code);
  // The DOS code goes along because ENOENT alone cannot tell a missing file from a missing folder.
  if (const char* words = wordsOfHostError(r.hostError, r.code)) return words;
  std::string text = hostErrorText(r.hostError);
  // The host's text starts with a capital, which is lowered to match the fixed phrases: "No such
  // device or address" becomes "no such device or address (ENXIO)".
  if (!text.empty() && text[0] >= 'A' && text[0] <= 'Z') text[0] = static_cast<char>(text[0] - 'A' + 'a');
  return text + " (" + hostErrorName(r.hostError) + ")";
}

}  // namespace platform
