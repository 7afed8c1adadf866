// The built htmlenc, run in a fresh folder: whole output file, whole standard
// output and exit code.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <string>
#include <vector>

#include "tests/harness/sandbox.hpp"

namespace {

const std::string program = PROGRAM_PATH;

TEST(HtmlencEndToEnd, ByteCases) {
  struct Case {
    std::string name, input, output, console;
  };
  // Holds NUL, line ends and byte 26 as well; all 128 must come out as they went in.
  std::string ascii;
  for (int b = 0; b < 128; ++b) ascii += static_cast<char>(b);
  // A byte that cannot be converted is written as $ and two hexadecimal digits, and reported with
  // its position and a number: 0 for a continuation byte, 2 or 3 for a lead whose sequence is cut
  // short, 10 for F0 and F8. Second bytes are not checked: D0 41 gives 10 hex shifted left by 6,
  // plus 1, which is U+0401, so F0 comes out and the A is used up. Overlong forms become numeric
  // references, so E0 81 81 gives &#65; and not the letter A.
  const std::vector<Case> cases = {
      {"capital A", "\xD0\x90", "\x80", ""},
      {"capital Ya", "\xD0\xAF", "\x9F", ""},
      {"small a", "\xD0\xB0", "\xA0", ""},
      {"small pe", "\xD0\xBF", "\xAF", ""},
      {"small er", "\xD1\x80", "\xE0", ""},
      {"small ya", "\xD1\x8F", "\xEF", ""},
      {"capital Yo", "\xD0\x81", "\xF0", ""},
      {"small yo", "\xD1\x91", "\xF1", ""},
      {"a Russian line", "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82, \xD0\xBC\xD0\xB8\xD1\x80!\r\n",
       "\x8F\xE0\xA8\xA2\xA5\xE2, \xAC\xA8\xE0!\r\n", ""},
      {"dashes, guillemets, ellipsis, quotes",
       "\xE2\x80\x94\xE2\x80\x93\xC2\xAB\xC2\xBB\xE2\x80\xA6\xE2\x80\x9C\xE2\x80\x9D", "--\"\"...\"\"", ""},
      {"no-break space", "1\xC2\xA0km", "1&nbsp;km", ""},
      {"Arabic alif", "\xD8\xA7", "&#1575;", ""},
      {"Latin e acute", "caf\xC3\xA9", "caf&#233;", ""},
      {"Ukrainian ie", "\xD0\x84", "&#1028;", ""},
      {"overlong A", "\xE0\x81\x81", "&#65;", ""},
      {"overlong zero", "\xC0\x80", "&#0;", ""},
      {"D0 takes the ASCII byte after it", "\xD0\x41z", "\xF0z", ""},
      {"four-byte form", "\xF0\x9F\x98\x80", "$F0$9F$98$80",
       "pos,c,n=00000000 F0 10 - !!!\r\n"
       "pos,c,n=00000001 9F 0 - !!!\r\n"
       "pos,c,n=00000002 98 0 - !!!\r\n"
       "pos,c,n=00000003 80 0 - !!!\r\n"},
      {"stray 0x80 first",
       "\x80"
       "abc",
       "$80abc", "pos,c,n=00000000 80 0 - !!!\r\n"},
      {"stray byte further on", "ab\xBF\xF8", "ab$BF$F8",
       "pos,c,n=00000002 BF 0 - !!!\r\npos,c,n=00000003 F8 10 - !!!\r\n"},
      {"empty input", "", "", ""},
      {"every byte below 128, byte 26 too", ascii, ascii, ""},
      {"cut short: two-byte lead at the end", "Mir\xD0", "Mir$D0", "pos,c,n=00000003 D0 2 - !!!\r\n"},
      {"cut short: three-byte lead and one byte", "a\xE2\x80", "a$E2$80",
       "pos,c,n=00000001 E2 3 - !!!\r\npos,c,n=00000002 80 0 - !!!\r\n"},
      {"cut short: the byte after is ASCII", "\xD0\x90\xE2\n", "\x80$E2\n",
       "pos,c,n=00000002 E2 3 - !!!\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    harness::Sandbox box;
    box.write("in.txt", c.input);
    const harness::RunResult r = box.run(program, {"in.txt", "out.htm"});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out, c.console);
    ASSERT_TRUE(box.exists("out.htm"));
    EXPECT_EQ(box.read("out.htm"), c.output);
  }
}

TEST(HtmlencEndToEnd, WrongArgumentCountGivesUsageOnly) {
  // Zero, one and three arguments, the counts around the two that are accepted.
  const std::vector<std::vector<std::string>> cases = {{}, {"in.txt"}, {"in.txt", "out.htm", "x"}};
  for (const auto& args : cases) {
    SCOPED_TRACE(args.size());
    harness::Sandbox box;
    box.write("in.txt", "\xD0\x90");
    const harness::RunResult r = box.run(program, args);
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out, "Obr.: progr infile outfile .\r\n");
    // Comparing the whole folder shows both that no output was made and that the input is
    // untouched.
    EXPECT_EQ(box.files(), (std::map<std::string, std::string>{{"in.txt", "\xD0\x90"}}));
  }
}

TEST(HtmlencEndToEnd, FileFailuresStopWithTheirCode) {
  struct Case {
    std::string name, in, out, console;
    int code;
  };
  // The number in the message is also the exit code: 2 for a missing file or folder, 3 for a path
  // that leads through a file, 5 for a folder in place of a file, 101 for a failed write.
  // /dev/full can be opened but refuses the data, so that case gets past the opening.
  const std::vector<Case> cases = {
      {"missing input", "missing.txt", "out.htm", "Runtime error 2: missing.txt\r\n", 2},
      {"input below a file", "in.txt/x", "out.htm", "Runtime error 3: in.txt/x\r\n", 3},
      {"input is a folder", "dir", "out.htm", "Runtime error 5: dir\r\n", 5},
      {"output is a folder", "in.txt", "dir", "Runtime error 5: dir\r\n", 5},
      {"output in a missing folder", "in.txt", "none/out.htm", "Runtime error 2: none/out.htm\r\n", 2},
      {"full disk", "in.txt", "/dev/full", "Runtime error 101: /dev/full\r\n", 101},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    harness::Sandbox box;
    box.write("in.txt", "\xD0\x90\xD1\x8F text");
    box.mkdir("dir");
    const harness::RunResult r = box.run(program, {c.in, c.out});
    EXPECT_EQ(r.exitCode, c.code);
    EXPECT_EQ(r.out, c.console);
    // For the first three cases this means that the input is opened before any output is created.
    EXPECT_FALSE(box.exists("out.htm"));
    EXPECT_EQ(box.read("in.txt"), "\xD0\x90\xD1\x8F text");
  }
}

// EXPECT is used because ASSERT needs a function that returns void; if stat fails, the zeroed time
// is returned.
timespec modificationTime(const std::string& path) {
  struct stat st {};
  EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
  return st.st_mtim;
}

void setModificationTime(const std::string& path, timespec t) {
  // The first element is the access time, which UTIME_OMIT leaves alone; the second is the
  // modification time.
  const std::array<timespec, 2> times = {timespec{0, UTIME_OMIT}, t};
  ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times.data(), 0), 0) << path;
}

TEST(HtmlencEndToEnd, OutputCarriesTheInputTime) {
  // Big enough for many writes: a stamp put on before the last one would not hold.
  std::string big;
  std::string bigOut;
  // Each round adds 4 bytes of input and 7 of output, so 400000 bytes become 700000.
  for (int i = 0; i < 100000; ++i) {
    big += "\xD0\x96\xC2\xA0";
    bigOut += "\x86&nbsp;";
  }
  // With an empty input nothing is written, yet the output must still get the time.
  const std::vector<std::pair<std::string, std::string>> cases = {{"", ""}, {big, bigOut}};
  for (const auto& [input, output] : cases) {
    SCOPED_TRACE(input.size());
    harness::Sandbox box;
    box.write("in.txt", input);
    // The odd nanoseconds catch a copy of the time that keeps whole seconds only.
    const timespec stamp{1234567890, 987654321};
    setModificationTime(box.path("in.txt"), stamp);
    const harness::RunResult r = box.run(program, {"in.txt", "out.htm"});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out, "");
    EXPECT_TRUE(box.read("out.htm") == output);
    const timespec got = modificationTime(box.path("out.htm"));
    EXPECT_EQ(got.tv_sec, stamp.tv_sec);
    EXPECT_EQ(got.tv_nsec, stamp.tv_nsec);
  }
}

TEST(HtmlencEndToEnd, OutputThatIsTheInputIsRefused) {
  struct Case {
    std::string name, out;
  };
  // Comparing the names would catch just the first case; the others need a check that both paths
  // lead to one file.
  const std::vector<Case> cases = {
      {"same name", "in.txt"},
      {"another spelling", "./in.txt"},
      {"hard link", "hard.txt"},
      {"symbolic link", "soft.txt"},
  };
  const std::string input = "\xD0\x90\xD0\x91 abc";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    harness::Sandbox box;
    box.write("in.txt", input);
    // A time in the past shows any write to the input, even one that puts the same bytes back.
    const timespec stamp{1500000000, 5};
    setModificationTime(box.path("in.txt"), stamp);
    ASSERT_EQ(::link(box.path("in.txt").c_str(), box.path("hard.txt").c_str()), 0);
    // The target is relative to the folder of the link, so it means the in.txt of this sandbox.
    ASSERT_EQ(::symlink("in.txt", box.path("soft.txt").c_str()), 0);
    const harness::RunResult r = box.run(program, {"in.txt", c.out});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out, "Whodnoj i wyhodnoj fajl odin !!!\r\n");
    EXPECT_EQ(box.read("in.txt"), input);
    const timespec got = modificationTime(box.path("in.txt"));
    EXPECT_EQ(got.tv_sec, stamp.tv_sec);
    EXPECT_EQ(got.tv_nsec, stamp.tv_nsec);
  }
}

}  // namespace
