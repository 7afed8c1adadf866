// The one way a run ends early: thrown where the program stops and caught
// only by the program's run function, which turns it into the exit code.
#pragma once

#include <string>

namespace platform {

// DOS result codes that the programs report for host failures.
namespace dos {
inline constexpr int fileNotFound = 2;
inline constexpr int pathNotFound = 3;
inline constexpr int tooManyOpenFiles = 4;
inline constexpr int accessDenied = 5;
inline constexpr int readFault = 100;
inline constexpr int writeFault = 101;
}  // namespace dos

enum class Side { reading, writing };

// Maps a host errno to the DOS code of a failure on the given side, and
// notes the errno as the host's own error of that failure (host_error.hpp).
int dosCodeFromErrno(int err, Side side);

struct Stop {
  int exitCode = 0;
  // For an I/O failure: the file name as the program passed it, reported as
  // "Runtime error N: NAME". Empty for an orderly stop whose message is out.
  bool ioFailure = false;
  std::string fileName;
  // A failure of standard output itself: nothing more is written.
  bool consoleFailed = false;
};

// An orderly stop: the message has been written, the exit code is 0.
[[noreturn]] void stop();
// An I/O failure stop with code N for the named file.
[[noreturn]] void ioStop(int code, const std::string& fileName);

}  // namespace platform
