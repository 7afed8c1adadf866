// The output page and protokol.txt of whole runs, compared byte for byte.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/translator/translator_e2e.hpp"

namespace {

using namespace translator_e2e;

TEST(TranslatorPage, WholePageOfOneTranslatedWord) {
  harness::Sandbox box;
  putCodeTable(box);
  box.write("slovarh.txt", "\xA0\xA1\xE2 x book\r\n");
  box.write("pravila.txt", "");
  box.write("in.txt", "\xC7\xC8\xCA\r\n");
  const auto r = box.run(program, {"in.txt", "out.htm"});
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.out, loaderLines(1, 0) + "1\r\n");
  EXPECT_EQ(box.read("out.htm"), header +
                                     "\xC7\xC8\xCA / abt /\r\n"
                                     " -+++-   0 abt x......... book\r\n"
                                     "\r\n");
  EXPECT_EQ(box.read("protokol.txt"), summaryPrefix + "    1     1 1.0000\r\n" + "\xA0\xA1\xE2 x book" +
                                          std::string(35, ' ') + "    1     1\r\n");
}

TEST(TranslatorPage, BodyOfTwoWordsOnALine) {
  harness::Sandbox box;
  putCodeTable(box);
  box.write("slovarh.txt", "; the second word only\r\n\xE2\xA0 x take\r\n");
  box.write("pravila.txt", "; no rules\r\n");
  box.write("in.txt", "\xC7\xC8 \xCA\xC7\r\n");
  const auto r = box.run(program, {"in.txt", "out.htm"});
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(box.read("out.htm"), header +
                                     "\xC7\xC8 / ab /\r\n"
                                     " \xCA\xC7 / ta /\r\n"
                                     " -+++-   0 ta x......... take\r\n"
                                     "\r\n");
  EXPECT_EQ(box.read("protokol.txt"), summaryPrefix + "    2     1 0.5000\r\n" + "\xE2\xA0 x take" +
                                          std::string(36, ' ') + "    1     1\r\n");
}

TEST(TranslatorPage, DebugModeListsRulesAndFormsWithoutEntry) {
  harness::Sandbox box;
  putCodeTable(box);
  box.write("slovarh.txt", "\xA0 x one\r\n");
  // Class z is never the class of a word from the text, so the rule never fits.
  box.write("pravila.txt", "; rule\r\nz......... a n......... b .\r\n");
  box.write("in.txt", "\xC8 \xC7.");
  const auto r = box.run(program, {"in.txt", "out.htm", "-"});
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.out, loaderLines(1, 1) + "1\r\n");
  EXPECT_EQ(box.read("out.htm"), header +
                                     "    1/z........./n........./a/b/./\r\n"
                                     "\xC8 / b /\r\n"
                                     " -----   0 b x.........\r\n"
                                     " \xC7 / a /\r\n"
                                     " -+++-   0 a x......... one\r\n"
                                     ".");
}

TEST(TranslatorPage, RunLogInFileOrderWithLongTextsAndLargeCounts) {
  harness::Sandbox box;
  putCodeTable(box);
  // File order: the long entry, then "a" with a 25-character translation.
  box.write("slovarh.txt", ";\r\n" + std::string(25, 'z') + " n " + std::string(30, 'T') + "\r\n\xA0 x " +
                               std::string(25, 'u') + "\r\n");
  box.write("pravila.txt", "");
  // 100000 words, the first 99999 of them alef (translated), the last a Latin q.
  std::string text;
  for (int i = 0; i < 99999; ++i) text += "\xC7 ";
  text += "q";
  box.write("in.txt", text);
  const auto r = box.run(program, {"in.txt", "out.htm"});
  EXPECT_EQ(r.exitCode, 0);
  std::string progress;
  for (int n = 1; n <= 199999; n += 1000) progress += std::to_string(n) + "\r\n";
  EXPECT_EQ(r.out, loaderLines(2, 0) + progress);
  // 99999 / 100000 = 0.99999, nearer 1.0000 than 0.9999 (the only six-digit count).
  // "a x " + 25 u = 29 characters: 16 blanks; 25 + 3 + 25 = 53 characters: none.
  EXPECT_EQ(box.read("protokol.txt"), summaryPrefix + "100000 99999 1.0000\r\n" + std::string(25, 'z') +
                                          " n " + std::string(25, 'T') + "    1     0\r\n" + "\xA0 x " +
                                          std::string(25, 'u') + std::string(16, ' ') + "    2 99999\r\n");
}

// The ratio to the nearest 0.0001, from the two counts: a quotient whose
// fifth decimal is exactly 5 with nothing after it goes up.
TEST(TranslatorPage, RatioRoundsToTheNearestStepAndExactHalvesUp) {
  struct Case {
    int words, translated;
    std::string ratio;
  };
  const std::vector<Case> cases = {
      {32, 1, "0.0313"},   // 0.03125 exactly
      {32, 31, "0.9688"},  // 0.96875 exactly
      {3, 1, "0.3333"},    // 0.33333...: down
      {3, 2, "0.6667"},    // 0.66666...: up
      {7, 7, "1.0000"},
  };
  for (const auto& c : cases) {
    harness::Sandbox box;
    putCodeTable(box);
    box.write("slovarh.txt", "\xA0 x one\r\n");
    box.write("pravila.txt", "");
    // alef is translated, the Latin q is not
    std::string text;
    for (int i = 0; i < c.words; ++i) text += i < c.translated ? "\xC7 " : "q ";
    box.write("in.txt", text);
    const auto r = box.run(program, {"in.txt", "out.htm"});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(box.read("protokol.txt"),
              summary(c.words, c.translated, c.ratio) + entryLine("\xA0 x one", 1, c.translated))
        << c.words << " " << c.translated;
  }
}

TEST(TranslatorPage, EmptyDictionaryAndEmptyInput) {
  harness::Sandbox box;
  putCodeTable(box);
  box.write("slovarh.txt", "; nothing yet\r\n\r\n");
  box.write("pravila.txt", "");
  box.write("in.txt", "");
  const auto r = box.run(program, {"in.txt", "out.htm"});
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.out, loaderLines(0, 0));
  EXPECT_EQ(box.read("out.htm"), header);
  EXPECT_EQ(box.read("protokol.txt"), summaryPrefix + "    0     0 0.0000\r\n");
}

}  // namespace
