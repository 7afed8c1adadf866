#include "gloss/command/page_file.hpp"

#include <gtest/gtest.h>

#include <cerrno>

#include "gloss/command/temporary_pages.hpp"
#include "platform/memory_file_system.hpp"
#include "platform/stop.hpp"

namespace gloss {
namespace {

using platform::FsOp;

// Standard output is the file "<stdout>".
struct PageFixture {
  Host host{fs,
            [this](platform::Stream) {
              std::unique_ptr<platform::File> f;
              EXPECT_EQ(fs.create("<stdout>", f), 0);
              return f;
            },
            [](const std::string&) { return false; }, false, ""};
  platform::MemoryFileSystem fs;

  // Writes bytes as the page; what open or putInPlace said, or "".
  std::string write(const std::string& page, const std::string& bytes) {
    PageFile file(host, page);
    std::unique_ptr<platform::File> out;
    std::string reason;
    if (!file.open(out, reason)) return reason;
    EXPECT_EQ(out->write(bytes.data(), bytes.size()), 0);
    EXPECT_EQ(out->close(), 0);
    return file.putInPlace(reason) ? std::string() : reason;
  }
};

// A page that is missing or a regular file is written beside it and takes
// its name once complete; a device, a name of a descriptor and standard
// output take the bytes as they come.
TEST(PageFile, APageReplacesAFileWholeAndGoesToADeviceAsItComes) {
  struct Case {
    std::string page;
    std::string file;  // where the bytes land
    bool temporary;    // written beside it first
  };
  const Case cases[] = {
      {"new.html", "new.html", true},
      {"dir/old.html", "dir/old.html", true},
      {"tty", "tty", false},
      {"/dev/stdout", "/dev/stdout", false},
      {"/proc/self/fd/1", "/proc/self/fd/1", false},
      {"-", "<stdout>", false},
  };
  for (const Case& c : cases) {
    PageFixture f;
    f.fs.put("dir/old.html", "the page before");
    f.fs.putDevice("tty");
    EXPECT_EQ(f.write(c.page, "<html>"), "") << c.page;
    EXPECT_EQ(f.fs.get(c.file), "<html>") << c.page;
    EXPECT_EQ(f.fs.calls(FsOp::createNew, "." + c.page + ".gloss-1.tmp") +
                  f.fs.calls(FsOp::createNew, "dir/.old.html.gloss-1.tmp"),
              c.temporary ? 1 : 0)
        << c.page;
    EXPECT_EQ(f.fs.calls(FsOp::create, c.page), c.temporary || c.page == "-" ? 0 : 1) << c.page;
    EXPECT_FALSE(f.fs.has("." + c.page + ".gloss-1.tmp"));
    EXPECT_FALSE(f.fs.has("dir/.old.html.gloss-1.tmp"));
  }
}

TEST(PageFile, UntilItIsInPlaceThePageBeforeStays) {
  PageFixture f;
  f.fs.put("p.html", "the page before");
  {
    PageFile file(f.host, "p.html");
    std::unique_ptr<platform::File> out;
    std::string reason;
    ASSERT_TRUE(file.open(out, reason)) << reason;
    ASSERT_EQ(out->write("<html>", 6), 0);
    EXPECT_EQ(f.fs.get(".p.html.gloss-1.tmp"), "<html>");
    EXPECT_EQ(f.fs.get("p.html"), "the page before");
    // A page left unfinished takes its temporary file away with it.
  }
  EXPECT_EQ(f.fs.get("p.html"), "the page before");
  EXPECT_FALSE(f.fs.has(".p.html.gloss-1.tmp"));
}

TEST(PageFile, AFolderIsNoPage) {
  PageFixture f;
  f.fs.putDirectory("pages");
  EXPECT_EQ(f.write("pages", "<html>"), "is a folder");
  EXPECT_EQ(f.fs.paths(), std::vector<std::string>{"pages"});
}

// The temporary name is the page's own behind a dot, and the first number
// of the run that no file has; a name near the limit of 255 bytes is cut.
TEST(TemporaryPages, NamesBesideThePageThatNoFileHas) {
  struct Case {
    std::string page;
    std::vector<std::string> taken;
    std::string name;
  };
  const std::string longName(250, 'n');
  const Case cases[] = {
      {"p.html", {}, ".p.html.gloss-1.tmp"},
      {"a/b/p.html", {}, "a/b/.p.html.gloss-1.tmp"},
      {"/p.html", {}, "/.p.html.gloss-1.tmp"},
      {"p.html", {".p.html.gloss-1.tmp", ".p.html.gloss-2.tmp"}, ".p.html.gloss-3.tmp"},
      {"d/" + longName, {}, "d/." + longName.substr(0, 255 - 1 - 12) + ".gloss-1.tmp"},
  };
  for (const Case& c : cases) {
    platform::MemoryFileSystem fs;
    for (const std::string& t : c.taken) fs.put(t, "someone else's");
    TemporaryPages pages;
    std::string path;
    std::unique_ptr<platform::File> file;
    ASSERT_TRUE(pages.create(fs, c.page, path, file).ok()) << c.page;
    EXPECT_EQ(path, c.name);
    EXPECT_TRUE(fs.has(c.name));
    const std::size_t slash = path.find_last_of('/');
    EXPECT_LE(path.size() - (slash == std::string::npos ? 0 : slash + 1), 255u);
    for (const std::string& t : c.taken) EXPECT_EQ(fs.get(t), "someone else's");
  }
}

// What a stopping signal's thread does: every temporary file still listed
// goes, the pages already in place stay, and no page is made or put in
// place after it.
TEST(TemporaryPages, AStopTakesEveryTemporaryFileAwayAndNoPageAfter) {
  platform::MemoryFileSystem fs;
  fs.put("c.html", "the page before");
  TemporaryPages pages;
  std::string a, b, c;
  std::unique_ptr<platform::File> fa, fb, fc;
  ASSERT_TRUE(pages.create(fs, "a.html", a, fa).ok());
  ASSERT_TRUE(pages.putInPlace(fs, a, "a.html").ok());
  ASSERT_TRUE(pages.create(fs, "b.html", b, fb).ok());
  ASSERT_TRUE(pages.create(fs, "c.html", c, fc).ok());
  pages.removeAll(fs);
  EXPECT_EQ(fs.paths(), (std::vector<std::string>{"a.html", "c.html"}));
  EXPECT_EQ(fs.get("c.html"), "the page before");
  EXPECT_FALSE(pages.putInPlace(fs, c, "c.html").ok());
  std::string d;
  std::unique_ptr<platform::File> fd;
  EXPECT_FALSE(pages.create(fs, "d.html", d, fd).ok());
  EXPECT_EQ(fs.paths(), (std::vector<std::string>{"a.html", "c.html"}));
}

// A temporary file that cannot be removed when a stop comes is no reason
// to leave the others.
TEST(TemporaryPages, AStopGoesOnPastAFileThatCannotBeRemoved) {
  platform::MemoryFileSystem fs;
  TemporaryPages pages;
  std::string a, b;
  std::unique_ptr<platform::File> fa, fb;
  ASSERT_TRUE(pages.create(fs, "a.html", a, fa).ok());
  ASSERT_TRUE(pages.create(fs, "b.html", b, fb).ok());
  fs.failCall(FsOp::remove, a, 1, platform::dos::accessDenied, EACCES);
  pages.removeAll(fs);
  EXPECT_TRUE(fs.has(a));
  EXPECT_FALSE(fs.has(b));
}

}  // namespace
}  // namespace gloss
