#include "gloss/command/host_access.hpp"

#include "platform/file_system.hpp"

namespace gloss {

Host processHost(std::string ownPath) {
  return Host{platform::hostFileSystem(), platform::standardStream, platform::isDirectory,
              platform::isTerminal(platform::Stream::error), std::move(ownPath)};
}

}  // namespace gloss
