#include "replacer/file_replacement.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/memory_console.hpp"
#include "platform/memory_file_system.hpp"
#include "platform/stop.hpp"

namespace replacer {
namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;

std::unique_ptr<ReplacerState> stateOf(const Pairs& pairs) {
  auto state = std::make_unique<ReplacerState>();
  for (const auto& [pattern, replacement] : pairs) {
    ReplacementPair& p = state->table.pairs[static_cast<std::size_t>(state->table.pairCount++)];
    p.pattern = pattern;
    p.replacement = replacement;
  }
  state->trie.build(state->table);
  return state;
}

struct Ran {
  std::string output;
  std::string console;
  std::vector<std::uint64_t> hits;
  int reads = 0;
  int writes = 0;
};

Ran replace(const Pairs& pairs, const std::string& input) {
  platform::MemoryFileSystem fs;
  platform::MemoryConsole console;
  platform::Env env{fs, console, platform::localNow, {}};
  fs.put("in", input, {1234567890, 123456789});
  const auto state = stateOf(pairs);
  runReplacement(*state, "in", "out", env);
  Ran r{fs.get("out"),
        console.output(),
        {},
        fs.calls(platform::FsOp::read, "in"),
        fs.calls(platform::FsOp::write, "out")};
  r.hits.assign(state->pairHits.begin(), state->pairHits.begin() + state->table.pairCount);
  EXPECT_EQ(fs.timeOf("out"), (platform::FileTime{1234567890, 123456789}));
  EXPECT_EQ(fs.get("in"), input);
  return r;
}

// The run takes its input in blocks of 6000 bytes, and the window goes on
// across them: a pattern cut by a block's end, or by the end of what one call
// to the host moved, still matches. A small file is read and written a block
// a call; later calls move a quarter of what has moved so far, in whole
// blocks, at most 32 of them, so 1 MB takes 23 calls each way (by that rule:
// 8 calls of one block, then 2 of two blocks, 2 of three, ...).
TEST(RunReplacement, TakesTheInputInBlocksOf6000BytesAcrossWhichTheWindowGoesOn) {
  struct Case {
    std::size_t size;
    int reads;
    int writes;
  };
  // 37 bytes stay in the window until the end: the final flush writes them.
  // A size of 0 may belong to a pipe or a /proc file that has bytes all the
  // same, so an empty input costs the one read that finds its end.
  const std::vector<Case> cases = {{0, 1, 0},     {37, 1, 1},    {6000, 1, 1},  {6001, 2, 2},
                                   {12001, 3, 3}, {24000, 4, 4}, {24001, 5, 5}, {1000000, 23, 23}};
  for (const Case& c : cases) {
    std::string input(c.size, 'a');
    for (std::size_t i = 0; i < input.size(); ++i) input[i] = static_cast<char>('a' + i % 26);
    // "zz" cut by the end of each of the first blocks, and by the ends of the
    // calls of 12000 and 18000 bytes (at 48000 + 12000 and 72000 + 18000).
    std::vector<std::size_t> cuts = {5999, 11999, 17999, 23999, 59999, 89999};
    std::string expected;
    std::uint64_t hits = 0;
    for (const std::size_t cut : cuts) {
      if (cut + 1 < input.size()) {
        input[cut] = input[cut + 1] = 'z';
        ++hits;
      }
    }
    for (std::size_t i = 0; i < input.size(); ++i) {
      const bool cutHere = std::find(cuts.begin(), cuts.end(), i) != cuts.end() && i + 1 < input.size();
      expected += cutHere ? "??" : std::string(1, input[i]);
      if (cutHere) ++i;
    }
    // A replacement as long as its pattern keeps the output's size.
    const Ran r = replace({{"zz", "??"}}, input);
    EXPECT_EQ(r.output, expected) << c.size;
    EXPECT_EQ(r.hits, std::vector<std::uint64_t>{hits}) << c.size;
    EXPECT_EQ(r.reads, c.reads) << c.size;
    EXPECT_EQ(r.writes, c.writes) << c.size;
    EXPECT_EQ(r.console, "Please wait...\r\n") << c.size;
  }
}

TEST(RunReplacement, RefusesAnOutputThatIsTheInputItself) {
  platform::MemoryFileSystem fs;
  platform::MemoryConsole console;
  platform::Env env{fs, console, platform::localNow, {}};
  fs.put("in", "abc");
  fs.link("in", "other/name");
  const auto state = stateOf({{"a", "x"}});
  try {
    runReplacement(*state, "in", "other/name", env);
    FAIL() << "no stop";
  } catch (const platform::Stop& s) {
    EXPECT_EQ(s.exitCode, 0);
    EXPECT_FALSE(s.ioFailure);
  }
  EXPECT_EQ(console.output(), "Please wait...\r\nWhodnoj i wyhodnoj fajl odin !!!\r\n");
  EXPECT_EQ(fs.get("in"), "abc");
  EXPECT_EQ(fs.calls(platform::FsOp::create, "other/name"), 0);
}

TEST(RunReplacement, IoFailuresStopWithTheFailingFilesCode) {
  struct Case {
    const char* name;
    platform::FsOp op;
    std::string path;
    int code;
    std::string reported;
  };
  const std::vector<Case> cases = {
      {"input missing", platform::FsOp::open, "none", 2, "none"},
      {"output not creatable", platform::FsOp::create, "out", 5, "out"},
      {"read fails", platform::FsOp::read, "in", 100, "in"},
      {"write fails", platform::FsOp::write, "out", 101, "out"},
      {"time not set", platform::FsOp::setTime, "out", 5, "out"},
      {"close fails", platform::FsOp::close, "out", 101, "out"},
  };
  for (const Case& c : cases) {
    platform::MemoryFileSystem fs;
    platform::MemoryConsole console;
    platform::Env env{fs, console, platform::localNow, {}};
    fs.put("in", std::string(7000, 'a'));
    fs.failCall(c.op, c.path, 1, c.code);
    const auto state = stateOf({{"a", "b"}});
    try {
      runReplacement(*state, c.path == "none" ? "none" : "in", "out", env);
      ADD_FAILURE() << c.name << ": no stop";
    } catch (const platform::Stop& s) {
      EXPECT_TRUE(s.ioFailure) << c.name;
      EXPECT_EQ(s.exitCode, c.code) << c.name;
      EXPECT_EQ(s.fileName, c.reported) << c.name;
    }
    if (c.path == "none") {
      EXPECT_FALSE(fs.has("out")) << "an output made for a missing input";
    }
  }
}

// A file system whose input announces one byte more than it yields.
class ShrunkFileSystem final : public platform::FileSystem {
 public:
  explicit ShrunkFileSystem(platform::MemoryFileSystem& fs) : fs_(fs) {}
  int openRead(const std::string& path, std::unique_ptr<platform::File>& file) override {
    std::unique_ptr<platform::File> real;
    const int rc = fs_.openRead(path, real);
    if (rc == 0) file = std::make_unique<Shrunk>(std::move(real));
    return rc;
  }
  int create(const std::string& path, std::unique_ptr<platform::File>& file) override {
    return fs_.create(path, file);
  }
  int openAppend(const std::string& path, std::unique_ptr<platform::File>& file) override {
    return fs_.openAppend(path, file);
  }
  bool identify(const std::string& path, platform::FileId& id) override { return fs_.identify(path, id); }
  int createNew(const std::string& path, std::unique_ptr<platform::File>& file) override {
    return fs_.createNew(path, file);
  }
  int renameFile(const std::string& from, const std::string& to) override { return fs_.renameFile(from, to); }
  int removeFile(const std::string& path) override { return fs_.removeFile(path); }
  int makeFolder(const std::string& path) override { return fs_.makeFolder(path); }
  int kindOf(const std::string& path, platform::FileKind& kind, std::string& target) override {
    return fs_.kindOf(path, kind, target);
  }

 private:
  struct Shrunk final : platform::File {
    explicit Shrunk(std::unique_ptr<platform::File> f) : real(std::move(f)) {}
    int read(char* buf, std::size_t n, std::size_t& got) override { return real->read(buf, n, got); }
    int write(const char* buf, std::size_t n) override { return real->write(buf, n); }
    int size(std::uint64_t& bytes) override {
      const int rc = real->size(bytes);
      ++bytes;
      return rc;
    }
    int getTime(platform::FileTime& t) override { return real->getTime(t); }
    int setTime(const platform::FileTime& t) override { return real->setTime(t); }
    int close() override { return real->close(); }
    std::unique_ptr<platform::File> real;
  };
  platform::MemoryFileSystem& fs_;
};

TEST(RunReplacement, AnInputShorterThanItsSizeEndsTheRunWithKonecFajla) {
  platform::MemoryFileSystem memory;
  ShrunkFileSystem fs(memory);
  platform::MemoryConsole console;
  platform::Env env{fs, console, platform::localNow, {}};
  memory.put("in", std::string(6000, 'a'));
  const auto state = stateOf({{"a", "b"}});
  try {
    runReplacement(*state, "in", "out", env);
    FAIL() << "no stop";
  } catch (const platform::Stop& s) {
    EXPECT_EQ(s.exitCode, 0);
    EXPECT_FALSE(s.ioFailure);
  }
  EXPECT_EQ(console.output(), "Please wait...\r\nKonec fajla!!!\r\n");
}

}  // namespace
}  // namespace replacer
