// The built translator with rules: whole page, whole standard output, exit
// code and protokol.txt, in a fresh folder each.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "bench/translator/corpus.hpp"
#include "tests/translator/translator_e2e.hpp"

namespace {

using namespace translator_e2e;

// Alif and beh become the working letters a and b (shown as "a" and "b").
const std::string arab0 = "^$^\r\n\xC7\xC8\r\n";
// Codes pair up by position after the marker line: \xC7 with \xA0, \xC8 with \xA1. The order must
// match arab0. Latin letters are not in the table, and words made of them appear on the page
// without a transliteration.
const std::string arab1 = "^$^\r\n\xA0\xA1\r\n";

// Filled by position in the tests. Neighbouring fields share the type string, so two swapped
// values would still build; keep the order contents, debug, expected results.
struct Case {
  std::string name;
  std::string dictionary, rules, input;
  bool debug;
  std::string page, console, protokol;
};

// Runs one case in its own folder and compares the results whole. A failed ASSERT leaves this
// function only, so the caller's loop still goes on to the next case.
void runCase(const Case& c) {
  SCOPED_TRACE(c.name);
  harness::Sandbox box;
  box.write("arab0.r", arab0);
  box.write("arab1.r", arab1);
  box.write("slovarh.txt", c.dictionary);
  box.write("pravila.txt", c.rules);
  box.write("in.txt", c.input);
  std::vector<std::string> args = {"in.txt", "page.htm"};
  if (c.debug) args.push_back("/otlad");
  const auto r = box.run(program, args, "", 60);
  ASSERT_FALSE(r.timedOut);
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.out, c.console);
  EXPECT_EQ(box.read("page.htm"), c.page);
  EXPECT_EQ(box.read("protokol.txt"), c.protokol);
}

// A trace line is indented one blank plus one for each rule applied, then has the mark, the number
// of the last rule (0 for the word itself), the word, its class padded with dots to ten
// characters, and the translation. "-+++-" is an entry found, "-***-" one already found for this
// word, "-----" none; the last two show in debug mode only.
TEST(EngineEndToEnd, Pages) {
  // A rule reads: class, pattern, new class, new form, procedure. Words start in class x, so
  // "x......... *s n......... * ." makes ktbs into ktb of class n. In the two-path cases a y is
  // reached by rule 1 and again by rules 2 and 3, but counts once per word: "ab ab" gives 2 uses,
  // not 4. The pattern zz* does not fit the bare word zz, so its unknown procedure does no harm.
  // The cyclic rules give one guard line per word, and the run still finishes.
  const std::vector<Case> cases = {
      {"no rules", "ktb x book\r\n", "", "ktb qlm\r\n", false,
       header + "ktb\r\n -+++-   0 ktb x......... book\r\n qlm\r\n\r\n", loaderLines(1, 0) + "1\r\n",
       summary(2, 1, "0.5000") + entryLine("ktb x book", 1, 1)},
      {"no rules, debug", "ktb x book\r\n", "", "ktb qlm\r\n", true,
       header + "ktb\r\n -+++-   0 ktb x......... book\r\n qlm\r\n -----   0 qlm x.........\r\n\r\n",
       loaderLines(1, 0) + "1\r\n", summary(2, 1, "0.5000") + entryLine("ktb x book", 1, 1)},
      {"a derived form one blank deeper with its rule number", "ktb n book\r\n\xA0\xA1 n kitab\r\n",
       "; strip a final s\r\nx.........\t*s n.........  * .\r\n", "ktbs \xC7\xC8s\r\n", false,
       header + "ktbs\r\n  -+++-   1 ktb n......... book\r\n"
                " \xC7\xC8s / abs /\r\n  -+++-   1 ab n......... kitab\r\n\r\n",
       loaderLines(2, 1) + "1\r\n",
       summary(2, 2, "1.0000") + entryLine("ktb n book", 1, 1) + entryLine("\xA0\xA1 n kitab", 2, 1)},
      {"a derived form, debug", "ktb n book\r\n", "x......... *s n......... * .\r\n", "ktbs\r\n", true,
       header + "    1/x........./n........./*s/*/./\r\n" +
           "ktbs\r\n -----   0 ktbs x.........\r\n  -+++-   1 ktb n......... book\r\n\r\n",
       loaderLines(1, 1) + "1\r\n", summary(1, 1, "1.0000") + entryLine("ktb n book", 1, 1)},
      {"the same entry along two paths", "a y A\r\n",
       "x......... *b y......... * .\r\nx......... 1* z......... 1b .\r\nz......... *b y......... * .\r\n",
       "ab\r\n", true,
       header + "    1/x........./y........./*b/*/./\r\n"
                "    2/x........./z........./1*/1b/./\r\n"
                "    3/z........./y........./*b/*/./\r\n"
                "ab\r\n"
                " -----   0 ab x.........\r\n"
                "  -+++-   1 a y......... A\r\n"
                "  -----   2 ab z.........\r\n"
                "   -***-   3 a y......... A\r\n"
                "\r\n",
       loaderLines(1, 3) + "1\r\n", summary(1, 1, "1.0000") + entryLine("a y A", 1, 1)},
      {"the same entry in two words", "a y A\r\n",
       "x......... *b y......... * .\r\nx......... 1* z......... 1b .\r\nz......... *b y......... * .\r\n",
       "ab ab\r\n", false,
       header + "ab\r\n  -+++-   1 a y......... A\r\n ab\r\n  -+++-   1 a y......... A\r\n\r\n",
       loaderLines(1, 3) + "1\r\n", summary(2, 2, "1.0000") + entryLine("a y A", 1, 2)},
      {"an unknown procedure whose pattern never fits", "ktb x book\r\n",
       "x......... zz* v......... * stem\r\n", "ktb zz\r\n", false,
       header + "ktb\r\n -+++-   0 ktb x......... book\r\n zz\r\n\r\n", loaderLines(1, 1) + "1\r\n",
       summary(2, 1, "0.5000") + entryLine("ktb x book", 1, 1)},
      {"a cyclic rule file", "a y A\r\n", "x......... * y......... * .\r\ny......... * x......... * .\r\n",
       "a b\r\n", false, header + "a\r\n  -+++-   1 a y......... A\r\n b\r\n\r\n",
       loaderLines(1, 2) + "1\r\n" + guardLine + guardLine,
       summary(2, 1, "0.5000") + entryLine("a y A", 1, 1)},
  };
  for (const auto& c : cases) runCase(c);
}

// All eleven rules fit the word w and lead to eleven different entries, but a word gets at most
// ten. The eleventh has no page line and a use count of 0, while the log still lists it.
TEST(EngineEndToEnd, TenDistinctEntriesAndAnEleventh) {
  std::string dictionary, rules, lines, protokol;
  for (int k = 0; k < 11; ++k) {
    // Classes run from b to l and translations from B to L. None of the classes is x, so no rule's
    // result can feed another rule and every hit stays one step deep.
    const char cls = static_cast<char>('b' + k);
    const char tr = static_cast<char>('B' + k);
    dictionary += std::string("w ") + cls + " " + tr + "\r\n";
    rules += std::string("x......... * ") + cls + "......... * .\r\n";
    if (k < 10) {
      char line[64];
      // Two leading blanks mark one rule applied. Rule k + 1 is the one that leads to entry k + 1,
      // so the number serves for both.
      std::snprintf(line, sizeof line, "  -+++- %3d w %c......... %c\r\n", k + 1, cls, tr);
      lines += line;
    }
    protokol += entryLine(std::string("w ") + cls + " " + tr, k + 1, k < 10 ? 1 : 0);
  }
  runCase({"ten distinct entries", dictionary, rules, "w\r\n", false, header + "w\r\n" + lines + "\r\n",
           loaderLines(11, 11) + "1\r\n", summary(1, 1, "1.0000") + protokol});
}

// A fitting rule with a procedure other than "." ends the run: the lines
// written before it stay on the page, which is closed, and no run log is
// written (an earlier one stays as it was).
TEST(EngineEndToEnd, UnknownProcedureThatFitsEndsTheRun) {
  struct Stop {
    std::string name, slovarh, pravila, input;
    bool debug;
    bool earlierLog;
    std::string console, page;
  };
  // In the first case zzab fits zz*, so the page ends right after that word and cd is never
  // reached. In the second the class of ten dots fits a word of class x; the word's own "-----"
  // line is written before the rule is tried, and the message keeps the capital of Stem.
  const std::vector<Stop> cases = {
      {"after a word with its entry", "ab x AB\r\n", "x......... zz* v......... * stem\r\n", "ab zzab cd\r\n",
       false, true, loaderLines(1, 1) + "1\r\napply: neizw. procedura:/stem/ !!!\r\n",
       header + "ab\r\n -+++-   0 ab x......... AB\r\n zzab\r\n"},
      {"at the first word, debug", "", "..........  *  v.........  *  Stem\r\n", "q", true, false,
       loaderLines(0, 1) + "1\r\napply: neizw. procedura:/Stem/ !!!\r\n",
       header + "    1/........../v........./*/*/Stem/\r\nq\r\n -----   0 q x.........\r\n"},
  };
  const std::string earlier = "from an earlier run\r\n";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    harness::Sandbox box;
    box.write("arab0.r", arab0);
    box.write("arab1.r", arab1);
    box.write("slovarh.txt", c.slovarh);
    box.write("pravila.txt", c.pravila);
    box.write("in.txt", c.input);
    // Both sides are covered: an earlier log must survive unchanged, and where there was none,
    // none may appear.
    if (c.earlierLog) box.write("protokol.txt", earlier);
    std::vector<std::string> args = {"in.txt", "page.htm"};
    if (c.debug) args.push_back("x");
    const auto r = box.run(program, args, "", 60);
    ASSERT_FALSE(r.timedOut);
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out, c.console);
    EXPECT_EQ(box.read("page.htm"), c.page);
    if (c.earlierLog) {
      EXPECT_EQ(box.read("protokol.txt"), earlier);
    } else {
      EXPECT_FALSE(box.exists("protokol.txt"));
    }
  }
}

// Splits at "\r\n" and returns one element more than there are line ends: "a\r\n" gives "a" and
// "", and an empty text gives one empty string. So back() is valid on any result.
std::vector<std::string> splitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
    lines.push_back(text.substr(start, end - start));
  }
  lines.push_back(text.substr(start));  // what follows the last line end
  return lines;
}

// A word line may start with a blank too, its separator, so indentation alone does not decide; the
// mark with its trailing blank does. Empty and all-blank lines are not trace lines.
bool isTraceLine(const std::string& line) {
  const std::size_t b = line.find_first_not_of(' ');
  if (b == 0 || b == std::string::npos) return false;
  const std::string mark = line.substr(b, 6);
  return mark == "-+++- " || mark == "-***- " || mark == "----- ";
}

// The generated megabyte: 200 rules in tiers, 500 entries. The run ends
// normally; the page gives back the whole text once the trace lines and the
// transliterations are taken out; every reported entry is counted.
TEST(EngineEndToEnd, MegabyteWithTwoHundredRulesAndFiveHundredEntries) {
  const bench::Corpus c = bench::makeCorpus(1000000);
  harness::Sandbox box;
  box.write("arab0.r", c.arab0);
  box.write("arab1.r", c.arab1);
  box.write("slovarh.txt", c.slovarh);
  box.write("pravila.txt", c.pravila);
  box.write("text.txt", c.text);
  const auto r = box.run(program, {"text.txt", "page.htm"}, "", 300);
  ASSERT_FALSE(r.timedOut);
  EXPECT_EQ(r.exitCode, 0);
  std::string console = loaderLines(500, 200);
  // One progress number per thousand bytes begun: a text of 2500 bytes would give 1, 1001 and
  // 2001. The real text size is used, not the size asked for.
  for (std::size_t b = 1; b <= c.text.size(); b += 1000) console += std::to_string(b) + "\r\n";
  EXPECT_EQ(r.out, console);

  const std::string page = box.read("page.htm");
  // Must hold before going on, since the page is cut at this length below.
  ASSERT_EQ(page.substr(0, header.size()), header);
  std::string text;
  long hitLines = 0;
  long wordLines = 0;
  std::vector<std::string> lines = splitLines(page.substr(header.size()));
  const std::string tail = lines.back();  // the separator after the last word, when it is a blank
  lines.pop_back();
  for (const std::string& line : lines) {
    if (isTraceLine(line)) {
      // Counts first finds only, which are what the use counts in the log add up to.
      if (line.find("-+++- ") != std::string::npos) ++hitLines;
      continue;
    }
    // The line end after a word line belongs to the page, not to the text. A line end of the text
    // itself therefore shows up as an empty line.
    if (line.empty()) {
      text += "\r\n";
      continue;
    }
    // [separator] word " / " transliteration " /"
    const std::size_t slash = line.find(" / ");
    ASSERT_NE(slash, std::string::npos) << line;
    // Skips the separator for measuring the word; the blank is still part of the text put back
    // below.
    const std::size_t word = line[0] == ' ' ? 1 : 0;
    ASSERT_EQ(line.substr(line.size() - 2), " /") << line;
    // The 5 is " / " plus " /". For " ab / ab /" the size is 10 and slash is 3, which leaves 2,
    // the length of the word. The transliteration has one character per letter and is cut at 25.
    EXPECT_EQ(line.size() - slash - 5, std::min<std::size_t>(slash - word, 25)) << line;
    text += line.substr(0, slash);
    ++wordLines;
  }
  text += tail;
  EXPECT_EQ(wordLines, c.words);
  // Compared as a plain condition, because EXPECT_EQ would print both megabyte strings on failure.
  EXPECT_TRUE(text == c.text) << "the page does not give back the text";

  const std::vector<std::string> log = splitLines(box.read("protokol.txt"));
  // Stops here on a wrong count, because the checks below index up to log[501].
  ASSERT_EQ(log.size(), 502u);  // summary, 500 entries, nothing after the last line end
  EXPECT_EQ(log[0].substr(0, 35), "Wsego slow, slow s perew., otno[.: ");
  // The label takes 35 characters. The first two numbers after it are read; the ratio that follows
  // is left alone.
  std::istringstream counts(log[0].substr(35));
  long words = 0, translated = 0;
  counts >> words >> translated;
  EXPECT_EQ(words, c.words);
  EXPECT_GT(translated, 0);
  // A translated word has at least one "-+++-" line and may have several, so the hit lines are an
  // upper bound.
  EXPECT_LE(translated, hitLines);
  const std::vector<std::string> dictionary = splitLines(c.slovarh);
  long uses = 0;
  // Entry i stands at log[i], after the summary in log[0], and at dictionary[i - 1]: the log keeps
  // the order of the dictionary file.
  for (int i = 1; i <= 500; ++i) {
    const std::string& line = log[i];
    ASSERT_GE(line.size(), 56u) << i;
    EXPECT_EQ(line.substr(0, dictionary[i - 1].size()), dictionary[i - 1]) << i;
    // The line ends with the entry number in four columns, one character between, and the use
    // count in five. The size check above keeps these offsets inside the line.
    EXPECT_EQ(std::atoi(line.substr(line.size() - 10, 4).c_str()), i) << line;
    uses += std::atol(line.substr(line.size() - 5).c_str());
  }
  // Ties the two outputs together: each "-+++-" line on the page is one use in the log.
  EXPECT_EQ(uses, hitLines);
  EXPECT_EQ(log[501], "");
}

}  // namespace
