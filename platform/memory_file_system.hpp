// A file system held in memory, for tests and fuzzers: files are byte strings,
// and any single call of a kind on a named file can be made to fail with a
// chosen DOS code.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "platform/file_system.hpp"

namespace platform {

enum class FsOp { open, create, append, read, write, size, getTime, setTime, close };

class MemoryFileSystem final : public FileSystem {
 public:
  struct Node {
    std::string data;
    FileTime time;
    bool directory = false;
  };

  void put(const std::string& path, std::string bytes, FileTime time = {});
  void putDirectory(const std::string& path);
  // Another name for the same file, like a hard link.
  void link(const std::string& existing, const std::string& alias);
  void remove(const std::string& path) { nodes_.erase(path); }
  bool has(const std::string& path) const { return nodes_.count(path) != 0; }
  std::string get(const std::string& path) const;
  FileTime timeOf(const std::string& path) const;

  // The n-th call (counting from 1) of op on path fails with code.
  void failCall(FsOp op, const std::string& path, int n, int code);
  // How many calls of op on path were made so far.
  int calls(FsOp op, const std::string& path) const;

  int openRead(const std::string& path, std::unique_ptr<File>& file) override;
  int create(const std::string& path, std::unique_ptr<File>& file) override;
  int openAppend(const std::string& path, std::unique_ptr<File>& file) override;
  bool identify(const std::string& path, FileId& id) override;

  // Counts the call and returns the code it should fail with, or 0.
  int tick(FsOp op, const std::string& path);

 private:
  std::map<std::string, std::shared_ptr<Node>> nodes_;
  std::map<std::tuple<FsOp, std::string>, int> calls_;
  std::map<std::tuple<FsOp, std::string, int>, int> failures_;
};

}  // namespace platform
