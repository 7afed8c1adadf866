// A file system held in memory, for tests and fuzzers: files are byte strings,
// and any single call of a kind on a named file can be made to fail with a
// chosen DOS code and host error, or can run an action first (a signal that
// comes at that moment). Folders hold nothing: a path is a name of its own.
// Jobs that run side by side may share one: every call holds its lock.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/file_system.hpp"

namespace platform {

enum class FsOp {
  open,
  create,
  append,
  read,
  write,
  size,
  getTime,
  setTime,
  close,
  createNew,
  rename,  // counted on the file renamed
  remove,
  makeFolder,
  kind,
};

class MemoryFileSystem final : public FileSystem {
 public:
  struct Node {
    std::string data;
    FileTime time;
    bool directory = false;
    bool device = false;  // written as it comes, like a terminal
  };

  void put(const std::string& path, std::string bytes, FileTime time = {});
  void putDirectory(const std::string& path);
  void putDevice(const std::string& path);
  // Another name for the same file, like a hard link.
  void link(const std::string& existing, const std::string& alias);
  void remove(const std::string& path) {
    const std::lock_guard lock(mutex_);
    nodes_.erase(path);
  }
  bool has(const std::string& path) const {
    const std::lock_guard lock(mutex_);
    return nodes_.count(path) != 0;
  }
  std::string get(const std::string& path) const;
  FileTime timeOf(const std::string& path) const;

  // The n-th call (counting from 1) of op on path fails with code, the host
  // error hostError behind it (an errno value; 0 for none).
  void failCall(FsOp op, const std::string& path, int n, int code, int hostError = 0);
  // Before the n-th call of op on path is carried out, action runs.
  void onCall(FsOp op, const std::string& path, int n, std::function<void()> action);
  // The paths of the files, in order.
  std::vector<std::string> paths() const;
  // How many calls of op on path were made so far.
  int calls(FsOp op, const std::string& path) const;

  int openRead(const std::string& path, std::unique_ptr<File>& file) override;
  int create(const std::string& path, std::unique_ptr<File>& file) override;
  int openAppend(const std::string& path, std::unique_ptr<File>& file) override;
  bool identify(const std::string& path, FileId& id) override;
  int createNew(const std::string& path, std::unique_ptr<File>& file) override;
  int renameFile(const std::string& from, const std::string& to) override;
  int removeFile(const std::string& path) override;
  int makeFolder(const std::string& path) override;
  int kindOf(const std::string& path, FileKind& kind, std::string& target) override;

  // Counts the call and returns the code it should fail with, or 0.
  int tick(FsOp op, const std::string& path);
  // The lock every call holds (an action run by a call may call again).
  std::recursive_mutex& mutex() const { return mutex_; }

 private:
  mutable std::recursive_mutex mutex_;
  std::map<std::string, std::shared_ptr<Node>> nodes_;
  std::map<std::tuple<FsOp, std::string>, int> calls_;
  // The DOS code and host error of each failing call.
  std::map<std::tuple<FsOp, std::string, int>, std::pair<int, int>> failures_;
  std::map<std::tuple<FsOp, std::string, int>, std::function<void()>> actions_;
};

}  // namespace platform
