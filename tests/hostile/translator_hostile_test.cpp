// translator on hostile inputs, end to end: 10 MB of one endless word and of
// separators only, a cyclic and an exploding rule file (the derivation
// guards), lines of 100000 bytes in every file it reads, NUL and byte 26
// everywhere, and odd file names.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "tests/harness/sandbox.hpp"
#include "tests/hostile/hostile.hpp"
#include "tests/translator/expected_output.hpp"

namespace {

using hostile::bigSize;
using hostile::repeat;

using translator_expected::entryLine;
using translator_expected::guardLine;
using translator_expected::header;
using translator_expected::summary;

std::string loaded(int entries, int rules) { return translator_expected::loaderLines(entries, rules); }

// One line for byte 1 and one for each 1000 bytes further on: 2500 bytes give 1, 1001 and 2001, an
// empty text gives none.
std::string progress(std::size_t bytes) {
  std::string s;
  for (std::size_t n = 1; n <= bytes; n += 1000) s += std::to_string(n) + "\r\n";
  return s;
}

// The smallest set that loads, with one entry and no rules; a test replaces single files by name.
// The two tables pair bytes by position: a with A0, b with A1, and the alef with A0 again. So the
// dictionary word A0 A1 is met by "ab" in the text, and an alef is shown as a.
struct Files {
  std::map<std::string, std::string> files = {
      {"arab0.r", "^$^\r\nab\xC7\r\n"},  // a, b and the Arabic alef
      {"arab1.r", "^$^\r\n\xA0\xA1\xA0\r\n"},
      {"slovarh.txt", "\xA0\xA1 x dom\r\n"},
      {"pravila.txt", "; none\r\n"},
  };
};

struct Result {
  harness::RunResult run;
  std::string page;
  std::string log;
  bool hasLog = false;
};

// Each call gets a folder of its own, so no page or log of an earlier run can be mistaken for a
// new one. The outputs are read only if they exist; a run that made none gives empty strings, and
// hasLog tells a missing log from an empty one.
Result runOn(const Files& f, const std::string& text, bool debug = false) {
  harness::Sandbox sb;
  for (const auto& [name, bytes] : f.files) sb.write(name, bytes);
  sb.write("text.txt", text);
  std::vector<std::string> args = {"text.txt", "page.htm"};
  if (debug) args.emplace_back("/otlad");
  Result r{sb.run(PROGRAM_PATH, args), {}, {}, false};
  if (sb.exists("page.htm")) r.page = sb.read("page.htm");
  r.hasLog = sb.exists("protokol.txt");
  if (r.hasLog) r.log = sb.read("protokol.txt");
  return r;
}

TEST(TranslatorHostile, OneEndlessWord) {
  const Result r = runOn(Files{}, std::string(bigSize, '\xC7'));
  ASSERT_FALSE(r.run.timedOut);
  EXPECT_EQ(r.run.exitCode, 0);
  // Compared inside EXPECT_TRUE because the progress alone has 10000 lines; a failure prints just
  // the first 300 bytes.
  EXPECT_TRUE(r.run.out == loaded(1, 0) + progress(bigSize)) << r.run.out.substr(0, 300);
  // The word keeps its first 255 bytes, its coded form the first 25.
  EXPECT_EQ(r.page, header + std::string(255, '\xC7') + " / " + std::string(25, 'a') + " /\r\n");
  EXPECT_EQ(r.log, summary(1, 0, "0.0000") + entryLine("\xA0\xA1 x dom", 1, 0));
}

TEST(TranslatorHostile, SeparatorsOnly) {
  // The piece is 9 bytes long, so the text has 9999999 bytes. Digits and punctuation start no
  // word, hence the count of 0 in the summary, and they reach the page unchanged except for the
  // angle brackets, which become parentheses.
  const std::size_t times = bigSize / 9;
  const Result r = runOn(Files{}, repeat("12 <>,.\r\n", times));
  ASSERT_FALSE(r.run.timedOut);
  EXPECT_EQ(r.run.exitCode, 0);
  EXPECT_TRUE(r.run.out == loaded(1, 0) + progress(9 * times));
  EXPECT_TRUE(r.page == header + repeat("12 (),.\r\n", times));
  EXPECT_EQ(r.log, summary(0, 0, "0.0000") + entryLine("\xA0\xA1 x dom", 1, 0));
}

// Two rules that turn a form of class x into one of class y and back: each
// word goes down to the depth bound of 64, where the guard speaks once.
TEST(TranslatorHostile, CyclicRules) {
  // A word starts in class x while the entry is of class y, so "ab" is found only after rule 1 has
  // been applied, one level below the start. That is the 1 in the hit line and the reason for its
  // two leading blanks.
  Files f;
  f.files["slovarh.txt"] = "\xA0\xA1 y dom\r\n";
  f.files["pravila.txt"] = "x......... * y......... * .\r\ny......... * x......... * .\r\n";
  const std::string hit = "  -+++-   1 ab y......... dom\r\n";
  {
    const Result r = runOn(f, "ab ab ab");
    ASSERT_FALSE(r.run.timedOut);
    EXPECT_EQ(r.run.exitCode, 0);
    // One guard line for each of the three words: the guard has to be ready again when the next
    // word begins.
    EXPECT_EQ(r.run.out, loaded(1, 2) + "1\r\n" + guardLine + guardLine + guardLine);
    EXPECT_EQ(r.page, header + "ab\r\n" + hit + " ab\r\n" + hit + " ab\r\n" + hit);
    // The y form comes back at every even depth, yet a word counts once: 3 words, 3 found, and 3
    // for the entry.
    EXPECT_EQ(r.log, summary(3, 3, "1.0000") + entryLine("\xA0\xA1 y dom", 1, 3));
  }
  {
    // In debug mode every one of the 64 levels shows its form.
    std::string trace;
    // Depth 1 is the word itself, marked as rule 0. Rule 1 then leads to y at even depths and rule
    // 2 back to x at odd ones, each level indented by its depth. Depth 3, for example, is three
    // blanks, "----- ", "  2" and the x form.
    for (int depth = 1; depth <= 64; ++depth) {
      trace += std::string(static_cast<std::size_t>(depth), ' ');
      const std::string rule = depth == 1 ? "  0" : depth % 2 == 0 ? "  1" : "  2";
      if (depth % 2 == 1) {
        trace += "----- " + rule + " ab x.........\r\n";
      } else {
        // The first find of the entry is marked with plus signs; the same find at depth 4, 6 and
        // so on gets asterisks.
        trace += (depth == 2 ? "-+++- " : "-***- ") + rule + " ab y......... dom\r\n";
      }
    }
    const Result r = runOn(f, "ab", true);
    EXPECT_EQ(r.run.exitCode, 0);
    EXPECT_EQ(r.run.out, loaded(1, 2) + "1\r\n" + guardLine);
    EXPECT_EQ(r.page,
              header + "    1/x........./y........./*/*/./\r\n    2/y........./x........./*/*/./\r\nab\r\n" +
                  trace);
  }
}

// Two rules that each add a letter to any form: every word would grow a
// binary tree of millions of forms; the budget of 100000 forms ends it.
TEST(TranslatorHostile, ExplodingRules) {
  Files f;
  // The literal is split so that the a is not read as a further hexadecimal digit of \xA1. The
  // entry is "ab" with an a added, so the first rule finds it one level down.
  f.files["slovarh.txt"] =
      "\xA0\xA1"
      "a . found\r\n";
  // A class of dots fits any form, so both rules also apply to their own results. Seventeen full
  // levels already hold 131071 forms, which is why the depth bound of 64 could not end this alone.
  f.files["pravila.txt"] = ".......... * .......... *a .\r\n.......... * .......... *b .\r\n";
  const std::string hit = "  -+++-   1 aba .......... found\r\n";
  {
    const Result r = runOn(f, "ab ab ab");
    ASSERT_FALSE(r.run.timedOut);
    EXPECT_EQ(r.run.exitCode, 0);
    EXPECT_EQ(r.run.out, loaded(1, 2) + "1\r\n" + guardLine + guardLine + guardLine);
    EXPECT_EQ(r.page, header + "ab\r\n" + hit + " ab\r\n" + hit + " ab\r\n" + hit);
    EXPECT_EQ(r.log, summary(3, 3, "1.0000") + entryLine("\xA0\xA1"
                                                         "a . found",
                                                         1, 3));
  }
  {
    // In debug mode each analysed form has its line: exactly the budget.
    const Result r = runOn(f, "ab", true);
    EXPECT_EQ(r.run.exitCode, 0);
    EXPECT_EQ(r.run.out, loaded(1, 2) + "1\r\n" + guardLine);
    const std::string listing =
        "    1/........../........../*/*a/./\r\n    2/........../........../*/*b/./\r\n";
    // Only the beginning is compared byte for byte: the rule listing, the word, its own form and
    // the first find. The rest of the tree is checked by its number of lines.
    ASSERT_TRUE(r.page.starts_with(header + listing + "ab\r\n ----- " + "  0 ab x.........\r\n" + hit));
    std::size_t lines = 0;
    for (const char c : r.page) lines += c == '\n';
    // Besides the forms there are 2 lines of rule listing and 1 for the word; the other 5 belong
    // to the page header.
    EXPECT_EQ(lines, 5 + 2 + 1 + 100000u);
  }
}

TEST(TranslatorHostile, LinesOf100000BytesInEveryFile) {
  Files f;
  // The line before the marker is skipped however long it is. The one after it is 100000 bytes
  // here and in the other table, so that a and b still stand opposite A0 and A1.
  f.files["arab0.r"] = std::string(100000, 'h') + "\r\n^$^\r\nab" + std::string(99998, 'c') + "\r\n";
  f.files["arab1.r"] = std::string(100000, 'h') + "\r\n^$^\r\n\xA0\xA1" + std::string(99998, '\xA2') + "\r\n";
  f.files["slovarh.txt"] =
      ";" + std::string(100000, 'c') + "\r\n\xA0\xA1 n " + std::string(100000, 'd') + "\r\n";
  f.files["pravila.txt"] =
      ";" + std::string(100000, 'c') + "\r\nx......... * n......... * . " + std::string(100000, 'q') + "\r\n";
  // The text has 3 + 100000 + 2 + 2 = 100007 bytes, so the progress runs from 1 to 100001.
  const std::string text = "ab " + std::string(100000, 'c') + "\r\nab";
  const Result r = runOn(f, text);
  ASSERT_FALSE(r.run.timedOut);
  EXPECT_EQ(r.run.exitCode, 0);
  EXPECT_EQ(r.run.out, loaded(1, 1) + progress(text.size()));
  const std::string hit = "  -+++-   1 ab n......... " + std::string(25, 'd') + "\r\n";
  // The long word keeps its first 255 bytes; being ASCII it has no transliteration.
  EXPECT_EQ(r.page, header + "ab\r\n" + hit + " " + std::string(255, 'c') + "\r\n\r\nab\r\n" + hit);
  // Two of the three words are found, 2 / 3 = 0.6667, and the entry's text is cut to 25 bytes in
  // the log as on the page.
  EXPECT_EQ(r.log, summary(3, 2, "0.6667") + entryLine("\xA0\xA1 n " + std::string(25, 'd'), 1, 2));
}

TEST(TranslatorHostile, NulAndByte26InEveryFile) {
  const std::string nul(1, '\0');
  Files f;
  f.files["arab0.r"] = "^$^\r\nab" + nul + "\r\n\x1a" + "ba\r\n";
  f.files["arab1.r"] = "^$^\r\n\xA0\xA1" + nul + "\r\n\x1a\xA1\xA0\r\n";
  // Byte 26 inside an entry stays part of its text, but at the start of a line it ends the file.
  // The entry "lost" is therefore not loaded, nor is the rule below, which gives 2 entries and 0
  // rules.
  f.files["slovarh.txt"] = "\xA0\xA1 x d" + nul +
                           "m\r\n\xA1\xA0 x a\x1a"
                           "b\r\n\x1a\xA0 x lost\r\n";
  f.files["pravila.txt"] = "; c" + nul + "mment\r\n\x1ax......... * n......... * proc\r\n";
  // In the text byte 26 ends nothing: like NUL it separates words and is copied to the page,
  // leaving the three words ab, ba and ab.
  const std::string text =
      "ab\x1a"
      "ba" +
      nul + "ab";
  const Result r = runOn(f, text);
  EXPECT_EQ(r.run.exitCode, 0);
  EXPECT_EQ(r.run.out, loaded(2, 0) + "1\r\n");
  const std::string ab = "ab\r\n -+++-   0 ab x......... d" + nul + "m\r\n";
  const std::string ba =
      "ba\r\n -+++-   0 ba x......... a\x1a"
      "b\r\n";
  EXPECT_EQ(r.page, header + ab + "\x1a" + ba + nul + ab);
  EXPECT_EQ(r.log, summary(3, 3, "1.0000") + entryLine("\xA0\xA1 x d" + nul + "m", 1, 2) +
                       entryLine("\xA1\xA0 x a\x1a"
                                 "b",
                                 2, 1));
}

TEST(TranslatorHostile, OddFileNames) {
  // A leading "-" must not turn a name into an option; the debug switch begins with a slash.
  const std::vector<std::vector<std::string>> names = {
      {"my text.txt", "my page.htm"},
      {"-text.txt", "-page.htm"},
      {"\xD3\xE1\xC7\xE3.txt", "\xD0\x9C\xD0\xB8\xD1\x80 \xFF.htm"},
  };
  for (const auto& n : names) {
    SCOPED_TRACE(n[0]);
    harness::Sandbox sb;
    // The loop's range is bound to a member of the temporary Files, which keeps the whole object
    // alive until the loop ends.
    for (const auto& [name, bytes] : Files{}.files) sb.write(name, bytes);
    sb.write(n[0], "ab");
    const harness::RunResult r = sb.run(PROGRAM_PATH, n);
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out, loaded(1, 0) + "1\r\n");
    EXPECT_EQ(sb.read(n[1]), header + "ab\r\n -+++-   0 ab x......... dom\r\n");
    EXPECT_TRUE(sb.exists("protokol.txt"));
  }
}

}  // namespace
