// The process's standard streams as files, and the few facts about the host
// that a modern command line needs besides: whether a stream is a terminal
// and whether a path is a folder.
#pragma once

#include <memory>
#include <string>

#include "platform/file_system.hpp"

namespace platform {

enum class Stream { input = 0, output = 1, error = 2 };

// The stream as a File; closing it leaves the stream open.
std::unique_ptr<File> standardStream(Stream s);

// A stream that was closed when the program started, as a File whose every
// call fails (host error EBADF): writing to it is a failure, not a success
// into /dev/null, which holds its descriptor.
std::unique_ptr<File> closedStream();

bool isTerminal(Stream s);

bool isDirectory(const std::string& path);

}  // namespace platform
