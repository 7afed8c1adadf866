/*
 * Runs the translator from its arguments to its files on an in-memory file system and console,
 * comparing the page, the console output and the run log byte for byte. Most tests start from the
 * small data set of putData, replace or remove a file or script a failure, call run and then read
 * back what it left. Beside normal texts they cover the ways a run ends early: wrong arguments, a
 * page that is also an input, loader stops, file errors and an unknown procedure. In those cases
 * the point is also what must not happen, such as opening the input or touching the run log.
 */
#include "translator/run.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/translator/expected_output.hpp"
#include "translator/test_env.hpp"

namespace translator {
namespace {

using testing::TestEnv;

using translator_expected::header;
// Console lines of a successful load with the one entry and one rule of putData; adding to that
// data changes them as well.
const std::string loaded = translator_expected::loaderLines(1, 1);
const std::string& summary = translator_expected::summaryPrefix;
// A rule whose condition (class z) no word of the text meets.
const std::string ruleListing = "    1/z........./n........./a/b/./\r\n";

// Alef and beh of windows-1256 become the working letters a and b (code
// page 866), shown as "a" and "b"; the dictionary knows "ab" as class x.
void putData(platform::MemoryFileSystem& fs, const std::string& dir = "") {
  // The letters of the two code files pair up by position: \xC7 with \xA0 and \xC8 with \xA1.
  fs.put(dir + "arab0.r", "Arabic letters\r\n^$^\r\n\xC7\xC8\r\n");
  fs.put(dir + "arab1.r", "^$^\r\n\xA0\xA1\r\n");
  fs.put(dir + "slovarh.txt", "; one entry\r\n\xA0\xA1 x door\r\n");
  fs.put(dir + "pravila.txt", "; never fits\r\nz......... a n......... b .\r\n");
}

// The whole run log for the data of putData: counts is the summary after its prefix, uses the use
// count of the single entry. The entry text is 2 + 1 + 1 + 1 + 4 = 9 bytes, hence 36 blanks to
// reach 45. Works for uses of up to five digits.
std::string protocol(const std::string& counts, int uses) {
  return summary + counts + "\r\n\xA0\xA1 x door" + std::string(36, ' ') + "    1" +
         std::string(5 - std::to_string(uses).size(), ' ') + " " + std::to_string(uses) + "\r\n";
}

TEST(Run, TextStream) {
  // Digits are separators, so these 2500 bytes form no word; progress lines fall due before bytes
  // 1, 1001 and 2001.
  std::string progressInput(2500, '1');
  struct Case {
    const char* name;
    std::vector<std::string> args;
    // The case with a zero byte passes its length explicitly, because a plain literal would end at
    // that byte.
    std::string input;
    std::string body;      // the page after the header (and the rule listing in debug mode)
    std::string progress;  // standard output after the loaders' lines
    std::string counts;    // word and translated counts and ratio of protokol.txt
    int uses;
  };
  // Printed for a word found in the dictionary, in debug mode or not; the "-----" line of a form
  // not found is expected only in debug mode.
  const std::string hit = " -+++-   0 ab x......... door\r\n";
  const std::vector<Case> cases = {
      {"empty input", {"in", "out"}, "", "", "", "    0     0 0.0000", 0},
      {"one word and its translation",
       {"in", "out"},
       "\xC7\xC8\r\n",
       "\xC7\xC8 / ab /\r\n" + hit + "\r\n",
       "1\r\n",
       "    1     1 1.0000",
       1},
      {"two words on a line",
       {"in", "out"},
       "\xC7\xC8 \xC8\xC7\r\n",
       "\xC7\xC8 / ab /\r\n" + hit + " \xC8\xC7 / ba /\r\n\r\n",
       "1\r\n",
       "    2     1 0.5000",
       1},
      {"the same entry in two words",
       {"in", "out"},
       "\xC7\xC8.\xC7\xC8",
       "\xC7\xC8 / ab /\r\n" + hit + ".\xC7\xC8 / ab /\r\n" + hit,
       "1\r\n",
       "    2     2 1.0000",
       2},
      {"last word without separator",
       {"in", "out"},
       "ab cd",
       "ab\r\n cd\r\n",
       "1\r\n",
       "    2     0 0.0000",
       0},
      {"Arabic punctuation ends words",
       {"in", "out"},
       "\xC7\xA1\xC8\xBA\xC7\xBF",
       "\xC7 / a /\r\n,\xC8 / b /\r\n;\xC7 / a /\r\n?",
       "1\r\n",
       "    3     0 0.0000",
       0},
      {"angle brackets become parentheses",
       {"in", "out"},
       "p<q>r",
       "p\r\n(q\r\n)r\r\n",
       "1\r\n",
       "    3     0 0.0000",
       0},
      {"word-byte boundary",
       {"in", "out"},
       "9@A[_{~\x7f\x80@`",
       "9@A[_{~\x7f\x80 / A[_{~\x7f"
       "A /\r\n@`\r\n",
       "1\r\n",
       "    2     0 0.0000",
       0},
      {"separators only, progress lines",
       {"in", "out"},
       progressInput,
       progressInput,
       "1\r\n1001\r\n2001\r\n",
       "    0     0 0.0000",
       0},
      {"300-byte word keeps 255 bytes",
       {"in", "out"},
       std::string(300, 'A') + " ",
       std::string(255, 'A') + "\r\n ",
       "1\r\n",
       "    1     0 0.0000",
       0},
      {"30 Arabic letters: 25 transliterated",
       {"in", "out"},
       std::string(30, '\xC7'),
       std::string(30, '\xC7') + " / " + std::string(25, 'a') + " /\r\n",
       "1\r\n",
       "    1     0 0.0000",
       0},
      {"control bytes and Ctrl-Z are separators",
       {"in", "out"},
       std::string("a\0b\x1a"
                   "c\r",
                   6),
       std::string("a\r\n\0b\r\n\x1a"
                   "c\r\n\r",
                   12),
       "1\r\n",
       "    3     0 0.0000",
       0},
      {"any third argument is debug mode",
       {"in", "out", "q"},
       "\xC7 \xC7\xC8",
       ruleListing + "\xC7 / a /\r\n -----   0 a x.........\r\n \xC7\xC8 / ab /\r\n" + hit,
       "1\r\n",
       "    2     1 0.5000",
       1},
      {"/otlad", {"in", "out", "/otlad"}, "", ruleListing, "", "    0     0 0.0000", 0},
  };
  for (const auto& c : cases) {
    // A fresh environment for each case, so that use counts and files of one case can't leak into
    // the next.
    TestEnv te;
    putData(te.fs);
    te.fs.put("in", c.input);
    EXPECT_EQ(run(*te.state, c.args), 0) << c.name;
    EXPECT_EQ(te.fs.get("out"), header + c.body) << c.name;
    EXPECT_EQ(te.console.output(), loaded + c.progress) << c.name;
    EXPECT_EQ(te.fs.get("protokol.txt"), protocol(c.counts, c.uses)) << c.name;
    // A run that gets through the text must not pause for the user, unlike the loader stops
    // further down.
    EXPECT_EQ(te.console.waits(), 0) << c.name;
  }
}

TEST(Run, WrongArgumentCountTouchesNoFile) {
  // None, one and four arguments: run accepts two or three, and the check comes before the page is
  // created.
  for (const std::vector<std::string>& args :
       std::vector<std::vector<std::string>>{{}, {"in"}, {"in", "out", "/otlad", "x"}}) {
    TestEnv te;
    putData(te.fs);
    te.fs.put("in", "ab");
    EXPECT_EQ(run(*te.state, args), 0);
    EXPECT_EQ(te.console.output(), "Obr.: progr infile outfile [/otlad].\r\n");
    EXPECT_FALSE(te.fs.has("out"));
    EXPECT_FALSE(te.fs.has("protokol.txt"));
    EXPECT_EQ(te.fs.calls(platform::FsOp::open, "in"), 0);
  }
}

// Only the data files and the run log take the folder prefix; the input and the page are opened
// under the names given.
TEST(Run, DataFilesComeFromTheDataFolder) {
  TestEnv te;
  putData(te.fs, "data/");
  te.fs.put("in", "\xC7\xC8");
  te.state->dataDir = "data/";
  EXPECT_EQ(run(*te.state, {"in", "out"}), 0);
  EXPECT_EQ(te.fs.get("data/protokol.txt"), protocol("    1     1 1.0000", 1));
  EXPECT_FALSE(te.fs.has("protokol.txt"));
}

TEST(Run, TwoRunsOnOneStateGiveTheSameFiles) {
  TestEnv te;
  putData(te.fs);
  te.fs.put("in", "\xC7\xC8 x\r\n");
  // The debug run comes first, so the second one also shows that debug mode is set anew from the
  // arguments.
  ASSERT_EQ(run(*te.state, {"in", "out", "d"}), 0);
  const std::string page = te.fs.get("out");
  const std::string log = te.fs.get("protokol.txt");
  ASSERT_EQ(run(*te.state, {"in", "out2"}), 0);
  // Equal logs mean that the word counts, the entry's use count and the table itself start over;
  // counts carried along would show twice the words and uses.
  EXPECT_EQ(log, te.fs.get("protokol.txt"));
  EXPECT_EQ(te.fs.get("out2"), header + "\xC7\xC8 / ab /\r\n -+++-   0 ab x......... door\r\n x\r\n\r\n");
  EXPECT_EQ(page,
            header + ruleListing +
                "\xC7\xC8 / ab /\r\n -+++-   0 ab x......... door\r\n x\r\n -----   0 x x.........\r\n\r\n");
}

// The log is created only after the text is read and both files are closed, so a stop before that
// must leave the previous one as it was. The expected console text also fixes the order of the
// steps: a missing pravila.txt shows after the dictionary's lines, a missing input after those of
// all loaders.
TEST(Run, EarlyStopsLeaveTheOldRunLogAlone) {
  struct Case {
    const char* name;
    std::string missing;  // a file removed from the data, or "" for none
    platform::FsOp failOp;
    std::string failFile;
    int failCode;
    std::string out;  // standard output
    int exitCode;
    bool pageHasHeader;
  };
  const std::string none;
  // Cases with a missing file have failCode 0, which leaves their operation and file name unused.
  // The failing page write is reported after the progress line "1", since the page is buffered and
  // its text reaches the file late.
  const std::vector<Case> cases = {
      {"arab0.r missing", "arab0.r", platform::FsOp::close, none, 0, "Runtime error 2: arab0.r\r\n", 2, true},
      {"arab1.r missing", "arab1.r", platform::FsOp::close, none, 0, "Runtime error 2: arab1.r\r\n", 2, true},
      {"slovarh.txt missing", "slovarh.txt", platform::FsOp::close, none, 0,
       "Runtime error 2: slovarh.txt\r\n", 2, true},
      {"pravila.txt missing", "pravila.txt", platform::FsOp::close, none, 0,
       "n_slov=1\r\nOtsortir. slovarh.\r\nProwerili nesowpadenie slow.\r\nRuntime error 2: pravila.txt\r\n",
       2, true},
      {"input missing", "in", platform::FsOp::close, none, 0, loaded + "Runtime error 2: in\r\n", 2, true},
      {"input read fails", none, platform::FsOp::read, "in", 100, loaded + "Runtime error 100: in\r\n", 100,
       true},
      {"page cannot be created", none, platform::FsOp::create, "out", 5, "Runtime error 5: out\r\n", 5,
       false},
      {"page write fails", none, platform::FsOp::write, "out", 101,
       loaded + "1\r\nRuntime error 101: out\r\n", 101, false},
  };
  for (const auto& c : cases) {
    TestEnv te;
    putData(te.fs);
    te.fs.put("in", "\xC7\xC8\r\n");
    te.fs.put("protokol.txt", "old log");
    if (!c.missing.empty()) te.fs.remove(c.missing);
    if (c.failCode != 0) te.fs.failCall(c.failOp, c.failFile, 1, c.failCode);
    EXPECT_EQ(run(*te.state, {"in", "out"}), c.exitCode) << c.name;
    EXPECT_EQ(te.console.output(), c.out) << c.name;
    EXPECT_EQ(te.fs.get("protokol.txt"), "old log") << c.name;
    // What a stopped run leaves in the page is only what it must have written by then.
    if (c.pageHasHeader) {
      // The stopped run leaves the page open in the state with text still in its buffer; without
      // the flush the file might not show the header yet.
      te.state->outPage->flush();
      EXPECT_EQ(te.fs.get("out").substr(0, header.size()), header) << c.name;
    }
  }
}

// Faults in the content of a data file, unlike file errors, end the run with exit code 0 after one
// wait on the console. The rules are loaded last, so the dictionary's lines precede the message
// about the rule, while a bad code table stops before any of them.
TEST(Run, LoaderStopsEndTheRunBeforeTheInput) {
  struct Case {
    const char* name;
    std::string file, content, out;
  };
  const std::vector<Case> cases = {
      {"code table without pair line", "arab0.r", "^$^\r\n", "!!!\r\n"},
      {"suspicious rule", "pravila.txt", "a b c d -\r\n",
       "n_slov=1\r\nOtsortir. slovarh.\r\nProwerili nesowpadenie slow.\r\n"
       "podozr. prawilo: /a b c d -/ !!!\r\n"},
  };
  for (const auto& c : cases) {
    TestEnv te;
    putData(te.fs);
    te.fs.put(c.file, c.content);
    te.fs.put("in", "ab");
    EXPECT_EQ(run(*te.state, {"in", "out"}), 0) << c.name;
    EXPECT_EQ(te.console.output(), c.out) << c.name;
    EXPECT_EQ(te.console.waits(), 1) << c.name;
    EXPECT_EQ(te.fs.calls(platform::FsOp::open, "in"), 0) << c.name;
    EXPECT_FALSE(te.fs.has("protokol.txt")) << c.name;
  }
}

// The page is compared as a file, not by its name, so a link to an input is refused like the input
// itself. The check must come before the page is created, as creating it would empty the file.
TEST(Run, PageThatIsAFileStillToBeReadIsRefused) {
  struct Case {
    const char* name;
    std::string page;
    std::string linkTo;  // "" when the page is named directly
  };
  const std::vector<Case> cases = {
      {"the input itself", "in", ""},
      {"a link to the input", "page", "in"},
      {"arab0.r", "data/arab0.r", ""},
      {"a link to arab1.r", "page", "arab1.r"},
      {"a link to slovarh.txt", "page", "slovarh.txt"},
      {"pravila.txt in the data folder", "data/pravila.txt", ""},
  };
  for (const auto& c : cases) {
    TestEnv te;
    putData(te.fs, "data/");
    te.state->dataDir = "data/";
    te.fs.put("in", "ab");
    // The input lies outside the data folder, the other link targets inside it.
    if (!c.linkTo.empty()) te.fs.link(c.linkTo == "in" ? "in" : "data/" + c.linkTo, c.page);
    const std::string before = te.fs.get(c.page);
    EXPECT_EQ(run(*te.state, {"in", c.page}), 0) << c.name;
    EXPECT_EQ(te.console.output(), "Whodnoj i wyhodnoj fajl odin !!!\r\n") << c.name;
    EXPECT_EQ(te.fs.get(c.page), before) << c.name;
    // Unchanged content alone would not prove this if the file had been created and filled again.
    EXPECT_EQ(te.fs.calls(platform::FsOp::create, c.page), 0) << c.name;
    EXPECT_FALSE(te.fs.has("data/protokol.txt")) << c.name;
  }
}

// The analysis reports failure instead of throwing, so run still closes the page and then the
// input, and skips only the log.
TEST(Run, UnknownProcedureClosesPageAndInputAndWritesNoRunLog) {
  struct Case {
    const char* name;
    int failClose;  // of the page, with this code; 0 for none
    int exitCode;
    std::string stopLine;
  };
  const std::vector<Case> cases = {
      {"the page closes", 0, 0, ""},
      {"closing the page fails", 101, 101, "Runtime error 101: out\r\n"},
  };
  for (const auto& c : cases) {
    TestEnv te;
    putData(te.fs);
    // The condition and the pattern fit the first word. Its dictionary line is written before the
    // rule is tried, and the stop comes before the blank after it, so the second word is never
    // reached.
    te.fs.put("pravila.txt", "x......... * v......... * stem\r\n");
    te.fs.put("in", "\xC7\xC8 \xC8");
    te.fs.put("protokol.txt", "old log");
    if (c.failClose != 0) te.fs.failCall(platform::FsOp::close, "out", 1, c.failClose);
    EXPECT_EQ(run(*te.state, {"in", "out"}), c.exitCode) << c.name;
    EXPECT_EQ(te.console.output(), loaded + "1\r\napply: neizw. procedura:/stem/ !!!\r\n" + c.stopLine)
        << c.name;
    EXPECT_EQ(te.fs.calls(platform::FsOp::close, "out"), 1) << c.name;
    // The page is closed first; when that fails, the stop leaves run before its call to close the
    // input.
    EXPECT_EQ(te.fs.calls(platform::FsOp::close, "in"), c.failClose == 0 ? 1 : 0) << c.name;
    EXPECT_EQ(te.fs.get("protokol.txt"), "old log") << c.name;
    // the lines written before the stop stay on the page
    if (c.failClose == 0) {
      EXPECT_EQ(te.fs.get("out"), header + "\xC7\xC8 / ab /\r\n -+++-   0 ab x......... door\r\n") << c.name;
    }
  }
}

// The run log is not among the files checked against the page, so this name is accepted. The page
// is closed before the log is created over it, and only the log remains.
TEST(Run, PageNamedLikeTheRunLogIsReplacedByIt) {
  TestEnv te;
  putData(te.fs);
  te.fs.put("in", "ab");
  EXPECT_EQ(run(*te.state, {"in", "protokol.txt"}), 0);
  EXPECT_EQ(te.fs.get("protokol.txt"), protocol("    1     0 0.0000", 0));
}

}  // namespace
}  // namespace translator
