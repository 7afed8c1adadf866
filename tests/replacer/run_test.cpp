// Complete runs of replacer: the output file, the whole standard output, the
// statistics, the time stamp, the table beside the program and the run log.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/replacer/replacer_e2e.hpp"

namespace replacer_e2e {
namespace {

// The line the program prints for one pair of the table: each side is padded to 38 columns, so the
// line is 81 bytes with its slashes and CR LF. Neither side may be longer than 38 bytes, or the
// unsigned subtraction wraps and append throws.
std::string echo(const std::string& pattern, const std::string& replacement) {
  std::string line = "/" + pattern;
  line.append(38 - pattern.size(), ' ');
  line += "/" + replacement;
  line.append(38 - replacement.size(), ' ');
  return line + "/\r\n";
}

std::string z(int k) { return std::string(1, 'z').append(std::to_string(k)); }

TEST(ReplacerRun, ReplacesEchoesAndCountsWithTheKeyLetterO) {
  Folder f;
  std::string table =
      "ZAMENA h test\r\nfirst "
      "comment\r\n^$^\r\n$0D$0A\r\n$0A\r\nab\r\nX\r\nb\r\nY\r\n0123456789abc\r\nlong\r\n";
  // Nine pairs with an empty replacement, z5 to z13, bring the table to 13, one more than the echo
  // lists.
  for (int k = 5; k <= 13; ++k) table.append(z(k)).append("\r\n\r\n");
  f.box.write("t.zam", table);
  f.box.write("in.txt", "ab\r\nb0123456789abc\r\nz5!");
  const harness::RunResult r = f.run({"-con", "t.zam", "in.txt", "out.txt"});
  EXPECT_EQ(r.exitCode, 0);
  // The pair for "ab" stands before the 13-byte pattern and takes the "ab" inside it, so "long"
  // never appears and that pattern counts 0. Only the "b" at the start of the second line is left
  // for Y, and z5 is deleted.
  EXPECT_EQ(f.box.read("out.txt"), "X\nY0123456789Xc\n!");

  std::string out = "ZAMENA h test\r\nfirst comment\r\n^$^\r\n";
  // The CR LF and LF given in hexadecimal are echoed as dots, one for each byte.
  out += echo("..", ".") + echo("ab", "X") + echo("b", "Y") + echo("0123456789abc", "long");
  for (int k = 5; k <= 12; ++k) out += echo(z(k), "");
  out += "...\r\nn=13\r\nPlease wait...\r\n";
  // Unlike the echo, the statistics list all 13 pairs. The pattern is cut or padded to 10 columns,
  // so the long one shows as "0123456789", and the count is right-aligned in 6.
  out +=
      "..        /     2\r\nab        /     2\r\nb         /     1\r\n0123456789/     0\r\nz5        /     "
      "1\r\n";
  for (int k = 6; k <= 9; ++k) out.append(z(k)).append("        /     0\r\n");
  // Names of three characters need one space less to fill the 10 columns, hence a loop of their
  // own.
  for (int k = 10; k <= 13; ++k) out.append(z(k)).append("       /     0\r\n");
  EXPECT_EQ(r.out, out);
  EXPECT_EQ(f.box.read("runlog/protokol.txt"), "");
}

TEST(ReplacerRun, GivesTheOutputTheInputsModificationTime) {
  Folder f;
  f.box.write("t.zam", "ZAMENA\r\n^$^\r\na\r\nb\r\n");
  // The output of one round is still there in the next, and the lengths 3, 0 and 13000 all differ,
  // so a leftover file cannot pass for a new one.
  for (const std::string& input : {std::string("aaa"), std::string(), std::string(13000, 'a')}) {
    f.box.write("in.txt", input);
    const struct timespec times[2] = {{1000000000, 0}, {1000000000, 123456789}};
    // Must follow the write, which sets a fresh time. The odd nanoseconds in the second element,
    // the modification time, show whether more than whole seconds is carried over.
    ASSERT_EQ(::utimensat(AT_FDCWD, f.box.path("in.txt").c_str(), times, 0), 0);
    const harness::RunResult r = f.run({"-cn", "t.zam", "in.txt", "out.txt"});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(f.box.read("out.txt"), std::string(input.size(), 'b'));
    struct stat st {};
    ASSERT_EQ(::stat(f.box.path("out.txt").c_str(), &st), 0);
    EXPECT_EQ(st.st_mtim.tv_sec, 1000000000);
    EXPECT_EQ(st.st_mtim.tv_nsec, 123456789);
  }
}

// The two tables differ only in their replacement, so the first letter of the output tells which
// was read: X for the one beside the program, Y for the one in the sandbox itself. A capital C
// does not count as the key letter, and an absolute path is still put after the program's
// directory, so it is not found.
TEST(ReplacerRun, LooksForTheTableBesideTheProgramWithoutTheKeyLetterC) {
  Folder f;
  const std::string copy = f.box.copyProgram(program, "bin/replacer");
  f.box.write("bin/t.zam", "ZAMENA\r\n^$^\r\na\r\nX\r\n");
  f.box.write("t.zam", "ZAMENA\r\n^$^\r\na\r\nY\r\n");
  const std::string dir = std::filesystem::canonical(f.box.path("bin")).string() + "/";
  struct Case {
    std::vector<std::string> args;
    std::string output;
    std::string outEnd;
    int exitCode;
  };
  const std::vector<Case> cases = {
      {{"-n", "t.zam", "in.txt", "out.txt"}, "Xbc", "Please wait...\r\n", 0},
      {{"-nC", "t.zam", "in.txt", "out.txt"}, "Xbc", "Please wait...\r\n", 0},
      {{"-nc", "t.zam", "in.txt", "out.txt"}, "Ybc", "Please wait...\r\n", 0},
      {{"-n", "none.zam", "in.txt", "out.txt"}, "old", "Runtime error 2: " + dir + "none.zam\r\n", 2},
      {{"-n", f.box.path("t.zam"), "in.txt", "out.txt"},
       "old",
       "Runtime error 2: " + dir + f.box.path("t.zam") + "\r\n",
       2},
  };
  for (const Case& c : cases) {
    // The cases share one folder. Resetting the file lets "old" prove that a run with a missing
    // table left the output alone.
    f.box.write("out.txt", "old");
    const harness::RunResult r = f.box.run(copy, c.args);
    EXPECT_EQ(r.exitCode, c.exitCode) << c.args[0] << " " << c.args[1];
    EXPECT_EQ(f.box.read("out.txt"), c.output) << c.args[0] << " " << c.args[1];
    // Without this check a shorter output would wrap the subtraction below and make substr throw.
    ASSERT_GE(r.out.size(), c.outEnd.size());
    EXPECT_EQ(r.out.substr(r.out.size() - c.outEnd.size()), c.outEnd) << c.args[0] << " " << c.args[1];
  }
}

TEST(ReplacerRunLog, AppendsOneLinePerRunUnlessTheFirstArgumentHoldsN) {
  struct Case {
    std::vector<std::string> args;
    bool logged;
  };
  const std::vector<Case> cases = {
      {{"-c", "t.zam", "in.txt", "out.txt"}, true},
      {{"-hco", "t.zam", "in.txt", "out.txt"}, true},
      {{"c", "t.zam", "in.txt", "out.txt"}, true},  // logged before the key is judged
      {{"-N", "t.zam", "in.txt", "out.txt"}, true},
      {{"-cn", "t.zam", "in.txt", "out.txt"}, false},
      {{"-c01234567n", "t.zam", "in.txt", "out.txt"}, false},  // "n" counts past the tenth character
      {{"-c", "t.zam", "in.txt"}, false},
      {{"-c", "t.zam", "in.txt", "out.txt", "x"}, false},
  };
  for (const Case& c : cases) {
    // A new folder for each case keeps the line of one run out of the log of the next.
    Folder f;
    f.box.write("t.zam", "ZAMENA\r\n^$^\r\na\r\nb\r\n");
    f.box.write("runlog/protokol.txt", "earlier\r\n");
    const long long start = nowSeconds();
    f.run(c.args);
    const long long end = nowSeconds();
    const std::string log = f.box.read("runlog/protokol.txt");
    if (c.logged) {
      const auto lines = logLinesFor(start, end, c.args);
      // Comparing the whole log proves that the earlier text stays and exactly one line follows
      // it.
      EXPECT_TRUE(log == "earlier\r\n" + lines[0] || log == "earlier\r\n" + lines[1])
          << c.args[0] << ": " << log;
    } else {
      EXPECT_EQ(log, "earlier\r\n") << c.args[0];
    }
  }
}

TEST(ReplacerRunLog, CutsAnEndOfFileMarkAndNeverMakesTheLog) {
  Folder f;
  f.box.write("t.zam", "ZAMENA\r\n^$^\r\na\r\nb\r\n");
  // Byte 26 closes the old log. The expected text lacks it, so the new line has to take its place
  // and not follow it.
  f.box.write("runlog/protokol.txt", std::string("earlier\r\n\x1a"));
  const std::vector<std::string> args = {"-c", "t.zam", "in.txt", "out.txt"};
  const long long start = nowSeconds();
  EXPECT_EQ(f.run(args).exitCode, 0);
  const long long end = nowSeconds();
  const auto lines = logLinesFor(start, end, args);
  const std::string log = f.box.read("runlog/protokol.txt");
  EXPECT_TRUE(log == "earlier\r\n" + lines[0] || log == "earlier\r\n" + lines[1]) << log;

  Folder none;
  // Folder has just made this directory, so it is removed to run without a log.
  std::filesystem::remove_all(none.box.path("runlog"));
  none.box.write("t.zam", "ZAMENA\r\n^$^\r\na\r\nb\r\n");
  const harness::RunResult r = none.run(args);
  EXPECT_EQ(r.exitCode, 0);
  // A missing log changes neither the exit code nor the output: no message about it is expected.
  EXPECT_EQ(r.out, "ZAMENA\r\n^$^\r\n" + echo("a", "b") + "n=1\r\nPlease wait...\r\n");
  EXPECT_FALSE(none.box.exists("runlog"));
}

}  // namespace
}  // namespace replacer_e2e
