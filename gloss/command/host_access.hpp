// What gloss takes from its host besides the files: the standard streams,
// whether standard error is a terminal, the folder test and its own path,
// and the list of the run's temporary files. Tests hand in their own.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "gloss/command/temporary_pages.hpp"
#include "platform/file_system.hpp"
#include "platform/standard_descriptors.hpp"
#include "platform/standard_streams.hpp"

namespace gloss {

struct Host {
  platform::FileSystem& fs;
  std::function<std::unique_ptr<platform::File>(platform::Stream)> stream;
  std::function<bool(const std::string&)> isDirectory;
  bool errorIsTerminal = false;
  std::string ownPath;
  std::shared_ptr<TemporaryPages> temporaries = std::make_shared<TemporaryPages>();
};

// The process's own; a standard output that was closed when the program
// started fails at every call.
Host processHost(std::string ownPath, platform::ClosedStandardStreams closed);

}  // namespace gloss
