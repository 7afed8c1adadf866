// Every way a run of replacer stops early: the whole standard output, the
// exit code, an existing output file left as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/replacer/replacer_e2e.hpp"

namespace replacer_e2e {
namespace {

TEST(ReplacerStops, OnEachFaultOfTheCommandLineOrTheTable) {
  // One byte longer than the 38 that a pattern may have.
  const std::string line39 = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLM";
  struct Case {
    const char* name;
    std::string table;
    std::vector<std::string> args;
    std::string out;
    int exitCode;
  };
  // Each expected output holds what was shown up to the stop, so it also fixes the order of the
  // checks. In "long line" the first pair is echoed before the next line is rejected. The h that
  // turns on escapes may stand in the key or in the header; both ways occur below. For $Z followed
  // by C7 the message names C7, the second digit, with its halves 12 and 7.
  const std::vector<Case> cases = {
      {"three arguments", "", {"-c", "t.zam", "in.txt"}, usage, 0},
      {"five arguments", "", {"-c", "t.zam", "in.txt", "out.txt", "x"}, usage, 0},
      {"no arguments", "", {}, usage, 0},
      {"key without a dash",
       "ZAMENA\r\n^$^\r\na\r\nb\r\n",
       {"c", "t.zam", "in.txt", "out.txt"},
       "1-j param. ne nach. s '-'.\r\n",
       0},
      {"table missing", "", {"-c", "none.zam", "in.txt", "out.txt"}, "Runtime error 2: none.zam\r\n", 2},
      {"table is a folder", "", {"-c", "runlog", "in.txt", "out.txt"}, "Runtime error 5: runlog\r\n", 5},
      {"table below a file",
       "",
       {"-c", "in.txt/t.zam", "in.txt", "out.txt"},
       "Runtime error 3: in.txt/t.zam\r\n",
       3},
      {"header alone",
       "ZAMENA\r\n",
       {"-c", "t.zam", "in.txt", "out.txt"},
       "ZAMENA\r\n\r\nOts. ^$^ !!!\r\n",
       0},
      {"header in lower case",
       "zamena h\r\n^$^\r\na\r\nb\r\n",
       {"-c", "t.zam", "in.txt", "out.txt"},
       "zamena h\r\n1-ja stroka <>'ZAMENA [h]'.\r\n",
       0},
      {"no marker",
       "ZAMENA\r\none\r\n^$^ \r\n",
       {"-c", "t.zam", "in.txt", "out.txt"},
       "ZAMENA\r\none\r\n^$^ \r\nOts. ^$^ !!!\r\n",
       0},
      {"nothing after the marker",
       "ZAMENA\r\none\r\n^$^\r\n",
       {"-c", "t.zam", "in.txt", "out.txt"},
       "ZAMENA\r\none\r\n^$^\r\nOts. ^$^ !!!\r\n",
       0},
      {"long line",
       "ZAMENA\r\n^$^\r\nab\r\ncd\r\n" + line39 + "\r\n",
       {"-c", "t.zam", "in.txt", "out.txt"},
       "ZAMENA\r\n^$^\r\n/ab" + std::string(36, ' ') + "/cd" + std::string(36, ' ') +
           "/\r\nSlishk. dlinn. stroka:\r\n" + line39 + "\r\nVlazit:\r\n" + line39.substr(0, 38) +
           "\r\nMaks. dlina=38; esli treb. >, nado peretranslir.!!!\r\n",
       0},
      {"bad hexadecimal digit",
       "ZAMENA\r\n^$^\r\n$Z\xc7\r\nb\r\n",
       {"-ch", "t.zam", "in.txt", "out.txt"},
       "ZAMENA\r\n^$^\r\nhexval: c=\xc7 12 7 !!!\r\n",
       0},
      {"escape without two digits",
       "ZAMENA h\r\n^$^\r\na$4\r\nb\r\n",
       {"-c", "t.zam", "in.txt", "out.txt"},
       "ZAMENA h\r\n^$^\r\nhexval: c=$ net dwuh cifr !!!\r\n",
       0},
      {"output is the input",
       "ZAMENA\r\n^$^\r\na\r\nb\r\n",
       {"-cn", "t.zam", "in.txt", "./in.txt"},
       "ZAMENA\r\n^$^\r\n/a" + std::string(37, ' ') + "/b" + std::string(37, ' ') +
           "/\r\nn=1\r\nPlease wait...\r\nWhodnoj i wyhodnoj fajl odin !!!\r\n",
       0},
  };
  for (const Case& c : cases) {
    Folder f;
    // An empty table means that no t.zam is made; those cases stop before they would need one.
    if (!c.table.empty()) f.box.write("t.zam", c.table);
    // The log line carries the time of the run, which lies somewhere between these two readings.
    // The clock may move on meanwhile, so the line for either reading is accepted below.
    const long long start = nowSeconds();
    const harness::RunResult r = f.run(c.args);
    const long long end = nowSeconds();
    EXPECT_EQ(r.out, c.out) << c.name;
    EXPECT_EQ(r.exitCode, c.exitCode) << c.name;
    // The old content must survive: a run that stops early may not have opened the output for
    // writing.
    EXPECT_EQ(f.box.read("out.txt"), "old") << c.name;
    EXPECT_EQ(f.box.read("in.txt"), "abc") << c.name;
    // Only a run with four arguments and no "n" in the key leaves its line.
    const std::string log = f.box.read("runlog/protokol.txt");
    // Even a run refused for its key without a dash is logged, while a wrong number of arguments
    // leaves the log empty.
    if (c.args.size() == 4 && c.args[0].find('n') == std::string::npos) {
      const auto lines = logLinesFor(start, end, c.args);
      EXPECT_TRUE(log == lines[0] || log == lines[1]) << c.name << ": " << log;
    } else {
      EXPECT_EQ(log, "") << c.name;
    }
  }
}

TEST(ReplacerStops, RefusesAnOutputThatIsAHardLinkToTheInput) {
  Folder f;
  f.box.write("t.zam", "ZAMENA\r\n^$^\r\na\r\nb\r\n");
  // The two names differ and neither is a link that could be resolved, so only the identity of the
  // file gives the match away.
  std::filesystem::create_hard_link(f.box.path("in.txt"), f.box.path("link.txt"));
  const harness::RunResult r = f.run({"-c", "t.zam", "in.txt", "link.txt"});
  EXPECT_EQ(r.exitCode, 0);
  // The two lines are 16 and 34 bytes long, together 50; the table's echo before them is left out.
  EXPECT_EQ(r.out.substr(r.out.size() - 50), "Please wait...\r\nWhodnoj i wyhodnoj fajl odin !!!\r\n");
  EXPECT_EQ(f.box.read("in.txt"), "abc");
}

TEST(ReplacerStops, MakesNoOutputWhenTheInputIsMissing) {
  Folder f;
  f.box.write("t.zam", "ZAMENA\r\n^$^\r\na\r\nb\r\n");
  // Uses a name not yet in the folder, since out.txt exists from the start and could not show
  // whether an output was created.
  const harness::RunResult r = f.run({"-cn", "t.zam", "none.txt", "new.txt"});
  EXPECT_EQ(r.exitCode, 2);
  // The table is loaded and echoed in full before the missing input is noticed.
  EXPECT_EQ(r.out, "ZAMENA\r\n^$^\r\n/a" + std::string(37, ' ') + "/b" + std::string(37, ' ') +
                       "/\r\nn=1\r\nPlease wait...\r\nRuntime error 2: none.txt\r\n");
  EXPECT_FALSE(f.box.exists("new.txt"));
}

TEST(ReplacerStops, WithCode101WhenTheOutputDiskIsFull) {
  // The device is not there on every system; without it the test is skipped and does not fail.
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  Folder f;
  f.box.write("t.zam", "ZAMENA\r\n^$^\r\na\r\nb\r\n");
  const harness::RunResult r = f.run({"-cn", "t.zam", "in.txt", "/dev/full"});
  EXPECT_EQ(r.exitCode, 101);
  const std::string last = "Runtime error 101: /dev/full\r\n";
  // Must come before the subtraction below, which would wrap around on a shorter output and make
  // substr throw.
  ASSERT_GE(r.out.size(), last.size());
  EXPECT_EQ(r.out.substr(r.out.size() - last.size()), last);
}

}  // namespace
}  // namespace replacer_e2e
