/*
 * Keeps files as nodes in a map by path; open files share ownership of their node, so one that is
 * removed or renamed can still be read and written through them. Operations on files and paths
 * take the lock and, except for identify, call tick, which counts the call, runs an action set for
 * it and returns a failure set for it, before they use the nodes. The lock is recursive because
 * tick takes it again. A MemoryFile holds a reference to its file system, which must outlive it.
 */
#include "platform/memory_file_system.hpp"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/host_error.hpp"
#include "platform/stop.hpp"

namespace platform {
namespace {

// A failure of the file system itself, noted as the host would note it.
int failure(int code, int err) {
  // After this, hostErrorOf(code) on the same thread gives err, until another failure is noted.
  noteHostFailure(code, err);
  return code;
}

class MemoryFile final : public File {
 public:
  MemoryFile(MemoryFileSystem& fs, std::string path, std::shared_ptr<MemoryFileSystem::Node> node)
      : fs_(fs), path_(std::move(path)), node_(std::move(node)) {}

  int read(char* buf, std::size_t n, std::size_t& got) override {
    const std::lock_guard lock(fs_.mutex());
    got = 0;
    if (const int rc = fs_.tick(FsOp::read, path_); rc != 0) return rc;
    // The data can be shorter than pos_ when create has emptied the same node meanwhile; the test
    // then gives 0 bytes, where the subtraction would wrap round.
    const std::size_t avail = pos_ < node_->data.size() ? node_->data.size() - pos_ : 0;
    got = std::min(n, avail);
    if (got != 0) std::memcpy(buf, node_->data.data() + pos_, got);
    pos_ += got;
    return 0;
  }
  int write(const char* buf, std::size_t n) override {
    const std::lock_guard lock(fs_.mutex());
    if (const int rc = fs_.tick(FsOp::write, path_); rc != 0) return rc;
    // Writes go to the end wherever reading stands, as pos_ is moved by reads alone.
    node_->data.append(buf, n);
    return 0;
  }
  int size(std::uint64_t& bytes) override {
    const std::lock_guard lock(fs_.mutex());
    if (const int rc = fs_.tick(FsOp::size, path_); rc != 0) return rc;
    bytes = node_->data.size();
    return 0;
  }
  int getTime(FileTime& t) override {
    const std::lock_guard lock(fs_.mutex());
    if (const int rc = fs_.tick(FsOp::getTime, path_); rc != 0) return rc;
    t = node_->time;
    return 0;
  }
  int setTime(const FileTime& t) override {
    const std::lock_guard lock(fs_.mutex());
    if (const int rc = fs_.tick(FsOp::setTime, path_); rc != 0) return rc;
    node_->time = t;
    return 0;
  }
  int close() override {
    const std::lock_guard lock(fs_.mutex());
    // Closing only counts the call and may fail; the node is let go when the object is destroyed.
    return fs_.tick(FsOp::close, path_);
  }

 private:
  MemoryFileSystem& fs_;
  // The path given at the open. After a rename, calls on this file are still counted, and made to
  // fail, under the old name.
  std::string path_;
  std::shared_ptr<MemoryFileSystem::Node> node_;
  std::size_t pos_ = 0;
};

}  // namespace

// Puts a new node under the path, so files already open there and other names linked to the old
// node keep the old bytes.
void MemoryFileSystem::put(const std::string& path, std::string bytes, FileTime time) {
  const std::lock_guard lock(mutex_);
  auto node = std::make_shared<Node>();
  node->data = std::move(bytes);
  node->time = time;
  nodes_[path] = std::move(node);
}

void MemoryFileSystem::putDirectory(const std::string& path) {
  const std::lock_guard lock(mutex_);
  auto node = std::make_shared<Node>();
  node->directory = true;
  nodes_[path] = std::move(node);
}

void MemoryFileSystem::putDevice(const std::string& path) {
  const std::lock_guard lock(mutex_);
  auto node = std::make_shared<Node>();
  node->device = true;
  nodes_[path] = std::move(node);
}

void MemoryFileSystem::link(const std::string& existing, const std::string& alias) {
  const std::lock_guard lock(mutex_);
  // Both names now share one node: a write through either shows in both, and identify gives them
  // one id. If existing is missing, at throws before alias is added.
  nodes_[alias] = nodes_.at(existing);
}

std::string MemoryFileSystem::get(const std::string& path) const {
  const std::lock_guard lock(mutex_);
  return nodes_.at(path)->data;
}

FileTime MemoryFileSystem::timeOf(const std::string& path) const {
  const std::lock_guard lock(mutex_);
  return nodes_.at(path)->time;
}

void MemoryFileSystem::failCall(FsOp op, const std::string& path, int n, int code, int hostError) {
  const std::lock_guard lock(mutex_);
  // n counts from the first call ever made, not from now: after two reads, n = 3 is the next one.
  // Setting the same call again replaces its failure.
  failures_[{op, path, n}] = {code, hostError};
}

void MemoryFileSystem::onCall(FsOp op, const std::string& path, int n, std::function<void()> action) {
  const std::lock_guard lock(mutex_);
  actions_[{op, path, n}] = std::move(action);
}

std::vector<std::string> MemoryFileSystem::paths() const {
  const std::lock_guard lock(mutex_);
  std::vector<std::string> out;
  for (const auto& [path, node] : nodes_) out.push_back(path);
  return out;
}

int MemoryFileSystem::calls(FsOp op, const std::string& path) const {
  const std::lock_guard lock(mutex_);
  const auto it = calls_.find({op, path});
  return it == calls_.end() ? 0 : it->second;
}

int MemoryFileSystem::tick(FsOp op, const std::string& path) {
  const std::lock_guard lock(mutex_);
  // Raised before the action runs, so an action that makes the same call on the same path gets the
  // next number and does not start itself again.
  const int n = ++calls_[{op, path}];
  if (const auto a = actions_.find({op, path, n}); a != actions_.end()) a->second();
  // Looked up after the action, which may therefore set a failure for this very call.
  const auto it = failures_.find({op, path, n});
  return it == failures_.end() ? 0 : failure(it->second.first, it->second.second);
}

int MemoryFileSystem::openRead(const std::string& path, std::unique_ptr<File>& file) {
  const std::lock_guard lock(mutex_);
  if (const int rc = tick(FsOp::open, path); rc != 0) return rc;
  const auto it = nodes_.find(path);
  if (it == nodes_.end()) return failure(dos::fileNotFound, ENOENT);
  if (it->second->directory) return failure(dos::accessDenied, EISDIR);
  file = std::make_unique<MemoryFile>(*this, path, it->second);
  return 0;
}

int MemoryFileSystem::create(const std::string& path, std::unique_ptr<File>& file) {
  const std::lock_guard lock(mutex_);
  if (const int rc = tick(FsOp::create, path); rc != 0) return rc;
  // A new path gets an empty pointer here, filled on the next line. An existing node stays and
  // loses only its bytes, so linked names and open files see it emptied, and its time and device
  // flag remain.
  auto& node = nodes_[path];
  if (!node) node = std::make_shared<Node>();
  if (node->directory) return failure(dos::accessDenied, EISDIR);
  node->data.clear();
  file = std::make_unique<MemoryFile>(*this, path, node);
  return 0;
}

int MemoryFileSystem::openAppend(const std::string& path, std::unique_ptr<File>& file) {
  const std::lock_guard lock(mutex_);
  if (const int rc = tick(FsOp::append, path); rc != 0) return rc;
  const auto it = nodes_.find(path);
  if (it == nodes_.end()) return failure(dos::fileNotFound, ENOENT);
  if (it->second->directory) return failure(dos::accessDenied, EISDIR);
  std::string& d = it->second->data;
  // As on the host, only the last 128 bytes are searched: with 200 bytes the search starts at 72,
  // so a mark at 150 leaves 150 bytes and one at 10 is not noticed.
  const std::size_t from = d.size() > 128 ? d.size() - 128 : 0;
  if (const std::size_t cut = d.find('\x1a', from); cut != std::string::npos) d.resize(cut);
  file = std::make_unique<MemoryFile>(*this, path, it->second);
  return 0;
}

bool MemoryFileSystem::identify(const std::string& path, FileId& id) {
  const std::lock_guard lock(mutex_);
  const auto it = nodes_.find(path);
  if (it == nodes_.end()) return false;
  id.device = 1;
  // The node's address serves as its number: linked names agree, nodes that exist together differ,
  // and a rename keeps it.
  id.inode = reinterpret_cast<std::uintptr_t>(it->second.get());
  return true;
}

}  // namespace platform

namespace platform {

int MemoryFileSystem::createNew(const std::string& path, std::unique_ptr<File>& file) {
  const std::lock_guard lock(mutex_);
  if (const int rc = tick(FsOp::createNew, path); rc != 0) return rc;
  // A folder or device at the path is refused as well as a file.
  if (has(path)) return failure(dos::writeFault, EEXIST);
  auto node = std::make_shared<Node>();
  nodes_[path] = node;
  file = std::make_unique<MemoryFile>(*this, path, node);
  return 0;
}

int MemoryFileSystem::renameFile(const std::string& from, const std::string& to) {
  const std::lock_guard lock(mutex_);
  if (const int rc = tick(FsOp::rename, from); rc != 0) return rc;
  const auto it = nodes_.find(from);
  if (it == nodes_.end()) return failure(dos::fileNotFound, ENOENT);
  // Only a folder stands in the way; another node at the new name is replaced.
  if (const auto target = nodes_.find(to); target != nodes_.end() && target->second->directory)
    return failure(dos::accessDenied, EISDIR);
  // Held here before the erase, which destroys the map entry that it points to. A file renamed to
  // its own name therefore survives.
  auto node = it->second;
  nodes_.erase(it);
  nodes_[to] = std::move(node);
  return 0;
}

int MemoryFileSystem::removeFile(const std::string& path) {
  const std::lock_guard lock(mutex_);
  if (const int rc = tick(FsOp::remove, path); rc != 0) return rc;
  const auto it = nodes_.find(path);
  if (it == nodes_.end()) return failure(dos::fileNotFound, ENOENT);
  if (it->second->directory) return failure(dos::accessDenied, EISDIR);
  // Removes this name only; linked names and open files keep the node alive.
  nodes_.erase(it);
  return 0;
}

int MemoryFileSystem::makeFolder(const std::string& path) {
  const std::lock_guard lock(mutex_);
  if (const int rc = tick(FsOp::makeFolder, path); rc != 0) return rc;
  // Only the path itself is checked: its parent need not exist.
  if (has(path)) return failure(dos::writeFault, EEXIST);
  putDirectory(path);
  return 0;
}

int MemoryFileSystem::kindOf(const std::string& path, FileKind& kind, std::string& target) {
  const std::lock_guard lock(mutex_);
  // Set before tick, so it is filled even when the call fails. There are no symbolic links here,
  // so the target is the path itself.
  target = path;
  if (const int rc = tick(FsOp::kind, path); rc != 0) return rc;
  const auto it = nodes_.find(path);
  // A missing path is an answer, not a failure, and still returns 0.
  kind = it == nodes_.end()      ? FileKind::missing
         : it->second->directory ? FileKind::folder
         : it->second->device    ? FileKind::device
                                 : FileKind::regular;
  return 0;
}

}  // namespace platform
