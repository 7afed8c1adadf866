// One failure point of a run: the n-th call of an operation on a named file,
// made to fail with a DOS code through the in-memory file system.
#pragma once

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "platform/memory_file_system.hpp"

namespace faults {

using platform::FsOp;

inline const char* opName(FsOp op) {
  switch (op) {
    case FsOp::open:
      return "open";
    case FsOp::create:
      return "create";
    case FsOp::append:
      return "append";
    case FsOp::read:
      return "read";
    case FsOp::write:
      return "write";
    case FsOp::size:
      return "size";
    case FsOp::getTime:
      return "getTime";
    case FsOp::setTime:
      return "setTime";
    case FsOp::close:
      return "close";
    case FsOp::createNew:
      return "createNew";
    case FsOp::rename:
      return "rename";
    case FsOp::remove:
      return "remove";
    case FsOp::makeFolder:
      return "makeFolder";
    case FsOp::kind:
      return "kind";
  }
  return "?";
}

inline constexpr FsOp allOps[] = {FsOp::open,   FsOp::create,  FsOp::append,     FsOp::read,  FsOp::write,
                                  FsOp::size,   FsOp::getTime, FsOp::setTime,    FsOp::close, FsOp::createNew,
                                  FsOp::rename, FsOp::remove,  FsOp::makeFolder, FsOp::kind};

// The kinds of call a run made on each of the given files: every one of them
// is a place where the host may fail the run, and each needs a row.
inline std::set<std::tuple<FsOp, std::string>> callsMade(const platform::MemoryFileSystem& fs,
                                                         const std::vector<std::string>& paths) {
  std::set<std::tuple<FsOp, std::string>> made;
  for (const auto& path : paths) {
    for (const FsOp op : allOps) {
      if (fs.calls(op, path) != 0) made.insert({op, path});
    }
  }
  return made;
}

// Every kind of call in made has a row (a struct with op and path) in rows.
template <typename Row>
void expectEveryCallHasARow(const std::set<std::tuple<FsOp, std::string>>& made,
                            const std::vector<Row>& rows) {
  for (const auto& [op, path] : made) {
    bool covered = false;
    for (const Row& row : rows) covered = covered || (row.op == op && row.path == path);
    EXPECT_TRUE(covered) << opName(op) << " of " << path << " has no row";
  }
}

}  // namespace faults
