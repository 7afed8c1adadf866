// An open host descriptor as a File, which closes it when it goes.
#pragma once

#include <memory>

#include "platform/file_system.hpp"

namespace platform {

std::unique_ptr<File> hostFile(int fd);

}  // namespace platform
