// Every call the programs make into the host's file system goes through this
// small interface, so that a test can make any single open, read, write or
// close fail. Results are DOS codes: 0 for success, else the failure's code.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/file_kind.hpp"

namespace platform {

struct FileTime {
  std::int64_t seconds = 0;
  std::int64_t nanoseconds = 0;
  // False for a file without a time worth carrying (a pipe, a device):
  // setting such a time leaves the target as it is.
  bool known = true;
  friend bool operator==(const FileTime&, const FileTime&) = default;
};

struct FileId {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  friend bool operator==(const FileId&, const FileId&) = default;
};

// The result of setTime on a file of another owner. It is no DOS code: the
// bytes of such an output are complete, so callers take it as done.
inline constexpr int stampNotOwned = -1;

class File {
 public:
  virtual ~File() = default;
  // Moves up to n bytes into buf; got is the count actually moved, 0 at the end.
  virtual int read(char* buf, std::size_t n, std::size_t& got) = 0;
  // Writes all n bytes; a short write is a failure.
  virtual int write(const char* buf, std::size_t n) = 0;
  virtual int size(std::uint64_t& bytes) = 0;
  virtual int getTime(FileTime& t) = 0;
  // Only a regular file takes a time stamp; on any other file this does
  // nothing. Returns stampNotOwned when the user may write the file but not
  // stamp it because it belongs to someone else.
  virtual int setTime(const FileTime& t) = 0;
  virtual int close() = 0;
};

class FileSystem {
 public:
  virtual ~FileSystem() = default;
  virtual int openRead(const std::string& path, std::unique_ptr<File>& file) = 0;
  // Creates the file, or empties an existing one.
  virtual int create(const std::string& path, std::unique_ptr<File>& file) = 0;
  // Opens an existing file for appending (never creates it); a byte 26 within
  // its last 128 bytes is cut off first, together with everything after it.
  // The host holds an advisory lock on it from before the cut until it is
  // closed, so that runs sharing the file never cut each other's lines.
  virtual int openAppend(const std::string& path, std::unique_ptr<File>& file) = 0;
  // The identity of an existing file; false when it cannot be examined.
  virtual bool identify(const std::string& path, FileId& id) = 0;

  // The calls a program needs that writes a file whole or not at all (the
  // described programs make none of them):
  // creates a file where nothing is yet (exclusive_create.hpp),
  virtual int createNew(const std::string& path, std::unique_ptr<File>& file) = 0;
  // gives a file another name, replacing a file there (file_rename.hpp),
  virtual int renameFile(const std::string& from, const std::string& to) = 0;
  // removes a file (file_removal.hpp),
  virtual int removeFile(const std::string& path) = 0;
  // makes the last folder of a path (make_folder.hpp),
  virtual int makeFolder(const std::string& path) = 0;
  // tells what a path names, links followed (file_kind.hpp).
  virtual int kindOf(const std::string& path, FileKind& kind, std::string& target) = 0;
};

FileSystem& hostFileSystem();

// Open or create, or stop with the I/O failure that names the file.
std::unique_ptr<File> openReadOrStop(FileSystem& fs, const std::string& path, const std::string& name);
std::unique_ptr<File> createOrStop(FileSystem& fs, const std::string& path, const std::string& name);

// Whether a and b name one and the same existing file (any path or hard
// link), or, when neither exists yet, one and the same name in one folder.
bool sameFile(FileSystem& fs, const std::string& a, const std::string& b);

}  // namespace platform
