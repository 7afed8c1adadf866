/*
 * Runs the loader over in-memory files and checks three outcomes: a table that differs from the
 * identity in the expected bytes, a stop after the wait for Enter, and a stop on a failed open.
 * The first two go through load, which turns a stop into a number, and changed reduces the 256
 * bytes to those that moved. The third catches the stop itself to look at its fields.
 */
#include "translator/code_table.hpp"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "translator/format/test_files.hpp"

namespace translator {
namespace {

using testing::TestFiles;

// Loads the code table from the files of te; the exit code of the stop, or -1.
int load(TestFiles& te, CodeTable& table) {
  return te.stopCode([&] { loadCodeTable(te.env, "", table); });
}

// The bytes that no longer map to themselves, with what they map to.
std::map<int, int> changed(const CodeTable& t) {
  std::map<int, int> out;
  for (int b = 0; b < 256; ++b) {
    // A pair such as a to a leaves no entry, so it looks the same as no pair at all.
    if (t[b] != b) out[b] = t[b];
  }
  return out;
}

TEST(LoadCodeTable, Pairs) {
  struct Case {
    const char* name;
    std::string source, target;
    std::map<int, int> want;
  };
  // Lines pair up by number, not by content: in the empty pair line case the empty first line uses
  // up zzz, and c on the second line meets d.
  const std::vector<Case> cases = {
      {"three-letter pair", "^$^\r\nabc\r\n", "^$^\r\nxyz\r\n", {{'a', 'x'}, {'b', 'y'}, {'c', 'z'}}},
      {"heads of different lengths",
       "one\r\ntwo\r\n^$^\r\nab\r\n",
       "^$^\r\n\x80\x81\r\n",
       {{'a', 0x80}, {'b', 0x81}}},
      {"later line wins", "^$^\r\nab\r\nb\r\n", "^$^\r\nxy\r\nz\r\n", {{'a', 'x'}, {'b', 'z'}}},
      {"later byte in a line wins", "^$^\r\naa\r\n", "^$^\r\nxy\r\n", {{'a', 'y'}}},
      {"marker with a blank is a head line", "^$^ \r\n ^$^\r\n^$^\r\na\r\n", "^$^\r\nb\r\n", {{'a', 'b'}}},
      {"blanks and tabs are mapped too", "^$^\r\n \t\r\n", "^$^\r\n_-\r\n", {{' ', '_'}, {'\t', '-'}}},
      {"empty pair line has no effect", "^$^\r\n\r\nc\r\n", "^$^\r\nzzz\r\nd\r\n", {{'c', 'd'}}},
      {"extra arab1.r lines are ignored", "^$^\r\na\r\n", "^$^\r\nb\r\nc\r\nd\r\n", {{'a', 'b'}}},
      {"shorter target line leaves the rest", "^$^\r\nabc\r\n", "^$^\r\nx\r\n", {{'a', 'x'}}},
      {"missing target lines read as empty", "^$^\r\na\r\nb\r\n", "^$^\r\nx\r\n", {{'a', 'x'}}},
      {"last source line without a line end", "^$^\r\nab", "^$^\r\nxy", {{'a', 'x'}, {'b', 'y'}}},
      {"not one to one", "^$^\r\nab\r\n", "^$^\r\nzz\r\n", {{'a', 'z'}, {'b', 'z'}}},
      {"CR and LF line ends", "^$^\ra\nb\r\n", "^$^\nx\ry\r\n", {{'a', 'x'}, {'b', 'y'}}},
  };
  for (const auto& c : cases) {
    TestFiles te;
    te.fs.put("arab0.r", c.source);
    te.fs.put("arab1.r", c.target);
    // All zeros at first, so without the loader's reset to the identity, changed would also report
    // the bytes from 1 to 255 that no pair covers.
    CodeTable table{};
    EXPECT_EQ(load(te, table), -1) << c.name;
    EXPECT_EQ(changed(table), c.want) << c.name;
    EXPECT_EQ(te.console.output(), "") << c.name;
    EXPECT_EQ(te.fs.calls(platform::FsOp::close, "arab0.r"), 1) << c.name;
    EXPECT_EQ(te.fs.calls(platform::FsOp::close, "arab1.r"), 1) << c.name;
  }
}

TEST(LoadCodeTable, NoPairLineStopsAfterTheWait) {
  struct Case {
    const char* name;
    std::string source, target;
  };
  // The head must be followed by something to read: in the Ctrl-Z case the text ends at that byte,
  // so abc is not a pair line. In the last case the blank after the marker makes it an ordinary
  // head line, and arab1.r runs out.
  const std::vector<Case> cases = {
      {"marker is the last line of arab0.r", "head\r\n^$^\r\n", "^$^\r\nx\r\n"},
      {"marker without line end", "^$^", "^$^\r\nx\r\n"},
      {"no marker in arab0.r", "a\r\nb\r\n", "^$^\r\nx\r\n"},
      {"empty arab0.r", "", "^$^\r\nx\r\n"},
      {"Ctrl-Z right after the marker",
       "^$^\r\n\x1a"
       "abc\r\n",
       "^$^\r\nx\r\n"},
      {"no marker in arab1.r", "^$^\r\na\r\n", "^$^ \r\nx\r\n"},
  };
  for (const auto& c : cases) {
    TestFiles te;  // standard input at its end: the wait ends at once
    te.fs.put("arab0.r", c.source);
    te.fs.put("arab1.r", c.target);
    CodeTable table{};
    EXPECT_EQ(load(te, table), 0) << c.name;
    EXPECT_EQ(te.console.output(), "!!!\r\n") << c.name;
    EXPECT_EQ(te.console.waits(), 1) << c.name;
  }
}

TEST(LoadCodeTable, FileFailuresNameTheFile) {
  struct Case {
    const char* name;
    bool haveSource, haveTarget;
    std::string failing;
    int code;
  };
  const std::vector<Case> cases = {
      {"arab0.r missing", false, true, "arab0.r", 2},
      {"arab1.r missing", true, false, "arab1.r", 2},
  };
  for (const auto& c : cases) {
    TestFiles te;
    // This text has no marker, so reading it ahead of the arab1.r open would end in exit code 0
    // and not in the expected 2.
    if (c.haveSource) te.fs.put("arab0.r", "no marker\r\n");
    if (c.haveTarget) te.fs.put("arab1.r", "^$^\r\nx\r\n");
    try {
      CodeTable table{};
      loadCodeTable(te.env, "", table);
      ADD_FAILURE() << c.name;
    } catch (const platform::Stop& s) {
      EXPECT_TRUE(s.ioFailure) << c.name;
      EXPECT_EQ(s.exitCode, c.code) << c.name;
      EXPECT_EQ(s.fileName, c.failing) << c.name;
    }
    // Both files are opened before either is read, so no "!!!" either.
    EXPECT_EQ(te.console.output(), "") << c.name;
  }
}

}  // namespace
}  // namespace translator
