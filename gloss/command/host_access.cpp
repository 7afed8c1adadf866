#include "gloss/command/host_access.hpp"

#include "platform/file_system.hpp"

namespace gloss {

Host processHost(std::string ownPath, platform::ClosedStandardStreams closed) {
  // A closed input reads as the empty /dev/null that holds its place, and a
  // closed standard error takes what is said and drops it, as the other
  // programs of the toolkit do; a page or a line for a closed standard
  // output is a failure.
  auto stream = [outputClosed = closed.output](platform::Stream s) {
    return s == platform::Stream::output && outputClosed ? platform::closedStream()
                                                         : platform::standardStream(s);
  };
  return Host{platform::hostFileSystem(), stream, platform::isDirectory,
              !closed.error && platform::isTerminal(platform::Stream::error), std::move(ownPath)};
}

}  // namespace gloss
