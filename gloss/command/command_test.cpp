#include "gloss/command/command.hpp"

#include <gtest/gtest.h>

#include <cerrno>

#include "gloss/command/options.hpp"
#include "gloss/data/test_data.hpp"
#include "platform/memory_file_system.hpp"
#include "platform/stop.hpp"

namespace gloss {
namespace {

using platform::FsOp;
namespace dos = platform::dos;

// The example data in data/ and two short texts; the standard streams are
// the files "<stdin>", "<stdout>" and "<stderr>".
struct CommandFixture {
  CommandFixture() {
    for (const char* name : {"arab0.r", "arab1.r", "pravila.txt", "slovarh.txt"})
      fs.put(std::string("data/") + name, testing::readExample(name));
    std::ifstream strip(GLOSS_STRIP_TABLE, std::ios::binary);
    fs.put("data/1256-strip.zam", std::string(std::istreambuf_iterator<char>(strip), {}));
    fs.put("a.txt", "\xDF\xCA\xC8 \xDF\xCA\xC8\r\n");
    fs.put("b.txt", "\xC8\xED\xCA\r\n");
    fs.put("<stdin>", "");
  }

  int run(std::vector<std::string> args) {
    args.insert(args.begin(), {"--data", "data/"});
    return runCommand(args, host);
  }
  bool complete(const std::string& page) const {
    return fs.has(page) && fs.get(page).rfind("<!DOCTYPE html>", 0) == 0 &&
           fs.get(page).ends_with("</html>\n");
  }

  platform::MemoryFileSystem fs;
  Host host{fs,
            [this](platform::Stream s) {
              std::unique_ptr<platform::File> f;
              const int rc = s == platform::Stream::input    ? fs.openRead("<stdin>", f)
                             : s == platform::Stream::output ? fs.create("<stdout>", f)
                                                             : fs.create("<stderr>", f);
              EXPECT_EQ(rc, 0);
              return f;
            },
            [this](const std::string& path) {
              platform::FileKind kind{};
              std::string target;
              return fs.kindOf(path, kind, target) == 0 && kind == platform::FileKind::folder;
            },
            false, ""};
};

// A console that cannot be written never touches the pages: each is
// finished and put in place, nothing more is said, and the run fails.
TEST(Command, AFailingConsoleFailsTheRunAndLeavesEveryPageWhole) {
  for (const std::string failing : {"<stdout>", "<stderr>"}) {
    CommandFixture f;
    f.fs.failCall(FsOp::write, failing, 1, dos::writeFault, ENOSPC);
    EXPECT_EQ(f.run({"-j", "2", "a.txt", "missing.txt", "b.txt"}), 1) << failing;
    EXPECT_TRUE(f.complete("a.html"));
    EXPECT_TRUE(f.complete("b.html"));
    EXPECT_EQ(f.fs.calls(FsOp::write, "<stdout>") + f.fs.calls(FsOp::write, "<stderr>"),
              failing == "<stdout>" ? 1 : 2);
  }
}

TEST(Command, AConsoleThatTakesEverythingLeavesTheRunAsItWas) {
  CommandFixture f;
  EXPECT_EQ(f.run({"a.txt", "b.txt"}), 0);
  EXPECT_EQ(f.fs.get("<stdout>"),
            "a.txt: 2 words, 2 translated (100.0%)\nb.txt: 1 words, 1 translated (100.0%)\n");
}

// The help is written as it stands, line ends and all: only what comes from
// names and data is shown escaped.
TEST(Command, TheHelpIsItsOwnText) {
  CommandFixture f;
  EXPECT_EQ(f.run({"--help"}), 0);
  EXPECT_EQ(f.fs.get("<stdout>"), usageText);
}

// An -o value that ends in '/' is a folder, made when missing, after the
// refusals and only when some page goes into it; without the slash and with
// one input it names the page.
TEST(Command, AnOutputEndingInASlashIsAFolderMadeWhenMissing) {
  struct Case {
    std::vector<std::string> args;
    int exitCode;
    std::vector<std::string> pages;
    bool folderMade;
    std::string error;
  };
  const Case cases[] = {
      {{"-o", "new/", "a.txt", "b.txt"}, 0, {"new/a.html", "new/b.html"}, true, ""},
      {{"-o", "new//", "a.txt"}, 0, {"new//a.html"}, true, ""},
      {{"-o", "new", "a.txt"}, 0, {"new"}, false, ""},
      {{"-o", "old/", "a.txt"}, 0, {"old/a.html"}, false, ""},
      {{"-o", "new/", "-"}, 0, {}, false, "-: 0 words, 0 translated (0%)\n"},
      {{"-o", "a.txt/", "b.txt"}, 1, {}, false, "gloss: -o a.txt/: not a folder\n"},
  };
  for (const Case& c : cases) {
    CommandFixture f;
    f.fs.putDirectory("old");
    EXPECT_EQ(f.run(c.args), c.exitCode) << c.args[1];
    for (const std::string& page : c.pages) EXPECT_TRUE(f.complete(page)) << page;
    EXPECT_EQ(f.fs.has("new"), c.folderMade || c.args[1] == "new") << c.args[1];
    EXPECT_EQ(f.fs.calls(FsOp::makeFolder, "new"), c.folderMade ? 1 : 0) << c.args[1];
    EXPECT_EQ(f.fs.has("<stderr>") ? f.fs.get("<stderr>") : "", c.error) << c.args[1];
  }
}

TEST(Command, AFolderThatCannotBeMadeFailsEveryPage) {
  CommandFixture f;
  f.fs.failCall(FsOp::makeFolder, "new", 1, dos::accessDenied, EACCES);
  EXPECT_EQ(f.run({"-o", "new/", "a.txt", "b.txt"}), 1);
  EXPECT_EQ(f.fs.get("<stderr>"), "gloss: -o new/: cannot make the folder: access denied\n");
  EXPECT_FALSE(f.fs.has("new/a.html"));
  EXPECT_FALSE(f.fs.has("new"));
}

// A stopping signal in the middle of the second page: its temporary file
// goes, the page before it stays as it was, and so does the first page,
// already in place.
TEST(Command, AStopInTheMiddleOfAPageLeavesThePagesInPlaceAndNoTemporaryFile) {
  CommandFixture f;
  f.fs.put("b.html", "the page before");
  f.fs.onCall(FsOp::write, ".b.html.gloss-2.tmp", 1, [&f] { f.host.temporaries->removeAll(f.fs); });
  f.run({"a.txt", "b.txt"});
  EXPECT_TRUE(f.complete("a.html"));
  EXPECT_EQ(f.fs.get("b.html"), "the page before");
  EXPECT_EQ(f.fs.calls(FsOp::createNew, ".b.html.gloss-2.tmp"), 1);
  EXPECT_FALSE(f.fs.has(".b.html.gloss-2.tmp"));
}

}  // namespace
}  // namespace gloss
