// A new folder, the last of its path only.
#pragma once

#include <string>

namespace platform {

// Makes the folder path with the mode 0777 less the umask; its parent must
// exist, and nothing may be at path (host error EEXIST). Returns 0 or a DOS
// code.
int hostMakeFolder(const std::string& path);

}  // namespace platform
