// What a path names on the host: nothing yet, a regular file, a folder, a
// FIFO, a device or something else, symbolic links followed to their end.
#pragma once

#include <string>

namespace platform {

enum class FileKind { missing, regular, folder, fifo, device, other };

// The kind of the file at path and, in target, the path the chain of
// symbolic links from path ends at (path itself when it is no link). A path
// that leads nowhere is kind missing, and no failure: its target is where
// the file would be made. Links are not followed into /proc, where they
// name open descriptors rather than paths. Returns 0 or a DOS code.
int hostKindOf(const std::string& path, FileKind& kind, std::string& target);

}  // namespace platform
