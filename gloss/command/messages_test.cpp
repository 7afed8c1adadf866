#include "gloss/command/messages.hpp"

#include <gtest/gtest.h>

#include "platform/memory_file_system.hpp"
#include "platform/stop.hpp"

namespace gloss {
namespace {

using platform::FsOp;

TEST(Messages, ControlsAndBytesThatAreNotUtf8ShowAsEscapes) {
  struct Case {
    std::string text;
    std::string shown;
  };
  const Case cases[] = {
      {"plain.txt: 3 words", "plain.txt: 3 words"},
      {"\u0643\u062a\u0627\u0628.txt \u043a\u043d\u0438\u0433\u0430",
       "\u0643\u062a\u0627\u0628.txt \u043a\u043d\u0438\u0433\u0430"},
      {"a\x1b[2Jb", "a\\x1B[2Jb"},
      {std::string("nul\0x", 5), "nul\\x00x"},
      {"tab\tcr\rlf\n", "tab\\x09cr\\x0Dlf\\x0A"},
      {"del\x7f", "del\\x7F"},
      {"csi\xc2\x9b"
       "2J",
       "csi\\xC2\\x9B2J"},                       // U+009B, a C1 control
      {"nbsp\xc2\xa0", "nbsp\xc2\xa0"},          // U+00A0 is no control
      {"cp1256 \xc3\xe4", "cp1256 \\xC3\\xE4"},  // a lead byte before another lead, one broken off
      {"lone \xc3 lead", "lone \\xC3 lead"},
      {"cut \xd9", "cut \\xD9"},
      {"fffd \xef\xbf\xbd", "fffd \xef\xbf\xbd"},
  };
  for (const Case& c : cases) EXPECT_EQ(shownInMessages(c.text), c.shown) << c.text;
}

// Standard output and standard error are the files "<stdout>" and "<stderr>".
struct ConsoleFixture {
  Host host{fs,
            [this](platform::Stream s) {
              std::unique_ptr<platform::File> f;
              EXPECT_EQ(fs.create(s == platform::Stream::output ? "<stdout>" : "<stderr>", f), 0);
              return f;
            },
            [](const std::string&) { return false; }, false, ""};
  platform::MemoryFileSystem fs;
};

// After a failed write to either stream nothing more is written to them.
TEST(Messages, AfterAFailedWriteNothingMoreGoesToTheConsole) {
  for (const std::string failing : {"<stdout>", "<stderr>"}) {
    ConsoleFixture f;
    f.fs.failCall(FsOp::write, failing, 2, platform::dos::writeFault, ENOSPC);
    Messages m(f.host);
    m.out("one");
    m.err("two");
    EXPECT_FALSE(m.failed());
    m.out("three");
    m.err("four");
    EXPECT_TRUE(m.failed());
    m.out("five");
    m.err("six");
    m.errRaw("seven");
    // The failing write was the third or the fourth.
    EXPECT_EQ(f.fs.calls(FsOp::write, "<stdout>") + f.fs.calls(FsOp::write, "<stderr>"),
              failing == "<stdout>" ? 3 : 4);
    EXPECT_EQ(f.fs.get("<stdout>"), failing == "<stdout>" ? "one\n" : "one\nthree\n");
    EXPECT_EQ(f.fs.get("<stderr>"), "two\n");
  }
}

}  // namespace
}  // namespace gloss
