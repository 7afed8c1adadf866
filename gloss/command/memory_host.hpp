// For gloss's command tests: the host of a run over an in-memory file
// system, its standard streams the files "<stdin>", "<stdout>" and
// "<stderr>", its folders those the file system holds.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "gloss/command/host_access.hpp"
#include "platform/memory_file_system.hpp"

namespace gloss::testing {

inline Host memoryHost(platform::MemoryFileSystem& fs) {
  return Host{fs,
              [&fs](platform::Stream s) {
                std::unique_ptr<platform::File> f;
                const int rc = s == platform::Stream::input    ? fs.openRead("<stdin>", f)
                               : s == platform::Stream::output ? fs.create("<stdout>", f)
                                                               : fs.create("<stderr>", f);
                EXPECT_EQ(rc, 0);
                return f;
              },
              [&fs](const std::string& path) {
                platform::FileKind kind{};
                std::string target;
                return fs.kindOf(path, kind, target) == 0 && kind == platform::FileKind::folder;
              },
              false, ""};
}

}  // namespace gloss::testing
