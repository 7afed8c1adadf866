// What gloss takes from its host besides the files: the standard streams,
// whether standard error is a terminal, the folder test and its own path.
// Tests hand in their own.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/file_system.hpp"
#include "platform/standard_streams.hpp"

namespace gloss {

struct Host {
  platform::FileSystem& fs;
  std::function<std::unique_ptr<platform::File>(platform::Stream)> stream;
  std::function<bool(const std::string&)> isDirectory;
  bool errorIsTerminal = false;
  std::string ownPath;
};

// The process's own.
Host processHost(std::string ownPath);

}  // namespace gloss
