/*
 * Tries hostKindOf and hostCreateNew on real files, links and folders of the host. Each test
 * builds its own temporary folder, which goes when the test ends. Where different failures share a
 * DOS code, the host error noted beside it tells them apart.
 */
#include "platform/file_kind.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <memory>

#include "platform/exclusive_create.hpp"
#include "platform/host_error.hpp"
#include "platform/stop.hpp"

namespace platform {
namespace {

// A fresh folder of the host, removed afterwards.
struct HostFolder {
  HostFolder() {
    // mkdtemp writes the chosen name over the X's, so this has to be a writable array.
    char name[] = "/tmp/file-kind-XXXXXX";
    dir = ::mkdtemp(name);
  }
  ~HostFolder() { std::system(("rm -rf '" + dir + "'").c_str()); }
  std::string path(const std::string& name) const { return dir + "/" + name; }
  std::string dir;
};

TEST(FileKind, TellsWhatAPathNamesWithItsLinksFollowed) {
  HostFolder f;
  std::ofstream(f.path("page.html")) << "x";
  ASSERT_EQ(::mkdir(f.path("sub").c_str(), 0755), 0);
  ASSERT_EQ(::mkfifo(f.path("fifo").c_str(), 0644), 0);
  ASSERT_EQ(::symlink("page.html", f.path("link").c_str()), 0);
  ASSERT_EQ(::symlink("link", f.path("chain").c_str()), 0);
  // The folder sub exists but new.html does not, so the expected target is the place where the
  // file would be made.
  ASSERT_EQ(::symlink("sub/new.html", f.path("dangling").c_str()), 0);
  ASSERT_EQ(::symlink(f.path("page.html").c_str(), f.path("absolute").c_str()), 0);
  struct Case {
    std::string path;
    FileKind kind;
    std::string target;
  };
  // "chain" takes two steps, to "link" and then to "page.html", and each relative name is put
  // behind the folder of the link it came from.
  const Case cases[] = {
      {f.path("page.html"), FileKind::regular, f.path("page.html")},
      {f.path("sub"), FileKind::folder, f.path("sub")},
      {f.path("fifo"), FileKind::fifo, f.path("fifo")},
      {"/dev/null", FileKind::device, "/dev/null"},
      {f.path("missing"), FileKind::missing, f.path("missing")},
      {f.path("link"), FileKind::regular, f.path("page.html")},
      {f.path("chain"), FileKind::regular, f.path("page.html")},
      {f.path("dangling"), FileKind::missing, f.path("sub/new.html")},
      {f.path("absolute"), FileKind::regular, f.path("page.html")},
  };
  for (const Case& c : cases) {
    FileKind kind{};
    std::string target;
    ASSERT_EQ(hostKindOf(c.path, kind, target), 0) << c.path;
    EXPECT_EQ(kind, c.kind) << c.path;
    EXPECT_EQ(target, c.target) << c.path;
  }
  // A descriptor's name in /proc is not followed as a path: its link reads
  // as the name of what is open ("pipe:[...]", a deleted file, ...).
  FileKind kind{};
  std::string target;
  // Standard output may be a terminal, a pipe or a file when the tests run, so only the target is
  // checked and not the kind.
  ASSERT_EQ(hostKindOf("/proc/self/fd/1", kind, target), 0);
  EXPECT_EQ(target, "/proc/self/fd/1");
}

TEST(FileKind, LinksInALoopAndAPathThroughAFileFail) {
  HostFolder f;
  std::ofstream(f.path("file")) << "x";
  ASSERT_EQ(::symlink("b", f.path("a").c_str()), 0);
  ASSERT_EQ(::symlink("a", f.path("b").c_str()), 0);
  FileKind kind{};
  std::string target;
  EXPECT_EQ(hostKindOf(f.path("a"), kind, target), dos::pathNotFound);
  // The loop and the path through a file both give pathNotFound, so the host error has to show
  // which of them was met.
  EXPECT_EQ(hostErrorOf(dos::pathNotFound), ELOOP);
  // "file" is no folder, so the host answers ENOTDIR rather than ENOENT, and the path is a failure
  // instead of a missing file.
  EXPECT_EQ(hostKindOf(f.path("file/x"), kind, target), dos::pathNotFound);
  EXPECT_EQ(hostErrorOf(dos::pathNotFound), ENOTDIR);
}

// A new file is made only where nothing is, not even a link.
TEST(ExclusiveCreate, NeverOpensWhatIsThere) {
  HostFolder f;
  std::ofstream(f.path("old")) << "the page before";
  ASSERT_EQ(::symlink("elsewhere", f.path("link").c_str()), 0);
  std::unique_ptr<File> file;
  // "link" leads to a name that does not exist, yet it has to be refused like the existing file.
  for (const char* name : {"old", "link"}) {
    EXPECT_NE(hostCreateNew(f.path(name), file), 0) << name;
    EXPECT_EQ(hostErrorOf(dos::writeFault), EEXIST) << name;
  }
  // Had the create gone through the link, "elsewhere" would exist now.
  EXPECT_NE(::access(f.path("elsewhere").c_str(), F_OK), 0);
  // The umask 027 takes the write bit from the group and all bits from others, so 0666 becomes
  // 0640. It belongs to the whole process, so the old one is put back right after the create.
  const mode_t before = ::umask(027);
  EXPECT_EQ(hostCreateNew(f.path("new"), file), 0);
  ::umask(before);
  ASSERT_EQ(file->write("<html>", 6), 0);
  ASSERT_EQ(file->close(), 0);
  struct stat st {};
  ASSERT_EQ(::stat(f.path("new").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  // The six bytes of "<html>" are the whole file.
  EXPECT_EQ(st.st_size, 6);
}

}  // namespace
}  // namespace platform
