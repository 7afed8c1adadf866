/*
 * Runs dictcheck --lemmas from its arguments to its exit code and printed text over an in-memory
 * file system, then checks the reader of lemma sets by itself. A Fixture holds the code tables,
 * four rules, a dictionary of six entries and the strip table; a test adds its own sets and calls
 * run as often as it needs. The expected figures follow from those entries and the order of the
 * rules, so a change to either moves the counts written out below.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "gloss/data/test_data.hpp"
#include "gloss/dictcheck/dictcheck.hpp"
#include "gloss/dictcheck/lemma_set.hpp"
#include "platform/memory_file_system.hpp"

namespace gloss {
namespace {

// Arabic of the fixtures.
const std::string kitab = "\u0643\u062A\u0627\u0628";                          // كتاب
const std::string wakitab = "\u0648" + kitab;                                  // وكتاب
const std::string kutub = "\u0643\u062A\u0628";                                // كتب
const std::string wakutub = "\u0648" + kutub;                                  // وكتب
const std::string hadhihi = "\u0647\u0630\u0647";                              // هذه
const std::string hadha = "\u0647\u0630\u0627";                                // هذا
// Its only entry below has class f, with the noun's meaning in the same translation, so it tests
// that a function word's line can name a noun.
const std::string umm = "\u0623\u0645";                                        // أم
const std::string qalam = "\u0642\u0644\u0645";                                // قلم
// Has no entry in the dictionary below, so it stands for a word without readings.
const std::string sayf = "\u0633\u064A\u0641";                                 // سيف
// The letters of kitab with three vowel marks among them; without the marks the two are equal.
const std::string kitabMarked = "\u0643\u0650\u062A\u064E\u0627\u0628\u064C";  // كِتَابٌ

struct Outcome {
  int code;
  std::string out, err;
};

struct Fixture {
  Fixture() {
    fs.put("data/arab0.r", testing::readExample("arab0.r"));
    fs.put("data/arab1.r", testing::readExample("arab1.r"));
    // Each word looked up as a noun, then without wa- as a noun, then as a
    // verb, then as a function word: the engine reports them in that order.
    fs.put("data/pravila.txt",
           "x.........\t*\tn.........\t*\t.\r\n"
           "x.........\t\xA2*\tn.........\t*\t.\r\n"
           "x.........\t*\tv.........\t*\t.\r\n"
           "x.........\t*\tf.........\t*\t.\r\n");
    // The word kutub has two entries, n and v. The noun rule stands before the verb rule, so the
    // noun is read first and the verb is left among the others.
    fs.put("dict.txt", kitab + "\tn\tкнига\n" + kutub + "\tn\tкниги\n" + kutub + "\tv\tписать\n" + qalam +
                           "\tn\tперо\n" + hadhihi + "\tf\tэта\n" + umm + "\tf\tили / мать\n");
    // The strip table comes from the real file that the build names, and is copied in so that
    // --strip finds it under a plain name.
    std::ifstream in(GLOSS_STRIP_TABLE, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    fs.put("strip.zam", s.str());
  }
  // The file system is kept between calls, so a test can add files and run again on the same
  // fixture.
  Outcome run(const std::vector<std::string>& args) {
    std::ostringstream out;
    std::ostringstream err;
    const int code = runDictcheck(args, fs, out, err);
    return {code, out.str(), err.str()};
  }
  platform::MemoryFileSystem fs;
};

// The closing line of the whole check, which comes after the lemma report. Its 6 entries and 4
// rules are those of the Fixture and must change with them.
const std::string summary =
    "dictcheck: 6 entries, 4 rules; 0 never found behind an entry of the same headword and class, 0 of a "
    "class no rule chain reaches, 0 damaged lines, 0 lines not valid UTF-8\n";

TEST(DictcheckLemmas, CountsTheFirstReadingsThatNameTheLemmaByFileRegisterAndClass) {
  Fixture f;
  f.fs.put("set.tsv",
           "# register: test prose (a fixture)\n"
           "# source: written for the test\n" +
               kitab + "\t" + kitab + "\tnoun\n" +    // 3: كتاب n first
               wakitab + "\t" + kitab + "\tnoun\n" +  // 4: without wa-
               kutub + "\t" + kutub + "\tverb\n" +    // 5: the noun first, the verb among the others
               wakutub + "\t" + kitab + "\tnoun\n" +  // 6: the plural's entry
               "\n" + hadhihi + "\t" + hadha + "\tpronoun\n" +  // 8: the demonstrative by its form
               umm + "\t" + umm + "\tnoun\n" +                  // 9: a function word's line
               qalam + "\t" + qalam + "\tverb\n" +              // 10: no verb قلم, only the noun
               sayf + "\t" + sayf + "\tnoun\n");                // 11: no reading
  // A second file of the same register, since a register's totals are printed only when more than
  // one file names it.
  f.fs.put("more.tsv", "# register: test prose\n" + qalam + "\t" + qalam + "\tnoun\n");
  const Outcome r =
      f.run({"--data", "data", "--lemmas", "set.tsv", "--lemmas", "more.tsv", "--misses", "dict.txt"});
  // A word whose first reading is wrong is a finding and no failure, so the code is 0 even with
  // misses listed.
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.err, "");
  // The text between the second percentage and the last count, the same in every line of figures;
  // the pieces before it therefore end in bare digits.
  const std::string rest = "% of those in the dictionary); right among the readings: ";
  // The whole output is compared, so the order counts too: each file, the shared register, all
  // files, the misses, the summary. Both files together have 9 words, 7 in the dictionary, 6 right
  // at first and 7 among the readings: 6 of 9 is 66.67%, 6 of 7 is 85.71% and 7 of 9 is 77.78%.
  // Classes without words, such as adjective, get no line.
  EXPECT_EQ(
      r.out,
      "set.tsv: register: test prose\n"
      "set.tsv: 8 words, 6 with the lemma in the dictionary; first reading right: 5 (62.50% of all, 83.33" +
          rest + "6 (75.00%)\n" +
          "set.tsv: noun: 5 words, 4 with the lemma in the dictionary; first reading right: 4 (80.00% of "
          "all, 100.00" +
          rest + "4 (80.00%)\n" +
          "set.tsv: verb: 2 words, 1 with the lemma in the dictionary; first reading right: 0 (0.00% of "
          "all, 0.00" +
          rest + "1 (50.00%)\n" +
          "set.tsv: pronoun: 1 words, 1 with the lemma in the dictionary; first reading right: 1 (100.00% "
          "of all, 100.00" +
          rest + "1 (100.00%)\n" +
          "more.tsv: register: test prose\n"
          "more.tsv: 1 words, 1 with the lemma in the dictionary; first reading right: 1 (100.00% of all, "
          "100.00" +
          rest + "1 (100.00%)\n" +
          "more.tsv: noun: 1 words, 1 with the lemma in the dictionary; first reading right: 1 (100.00% of "
          "all, 100.00" +
          rest + "1 (100.00%)\n" +
          "register test prose: 9 words, 7 with the lemma in the dictionary; first reading right: 6 (66.67% "
          "of all, 85.71" +
          rest + "7 (77.78%)\n" +
          "register test prose: noun: 6 words, 5 with the lemma in the dictionary; first reading right: 5 "
          "(83.33% of all, 100.00" +
          rest + "5 (83.33%)\n" +
          "register test prose: verb: 2 words, 1 with the lemma in the dictionary; first reading right: 0 "
          "(0.00% of all, 0.00" +
          rest + "1 (50.00%)\n" +
          "register test prose: pronoun: 1 words, 1 with the lemma in the dictionary; first reading right: "
          "1 (100.00% of all, 100.00" +
          rest + "1 (100.00%)\n" +
          "all files: 9 words, 7 with the lemma in the dictionary; first reading right: 6 (66.67% of all, "
          "85.71" +
          rest + "7 (77.78%)\n" +
          "all files: noun: 6 words, 5 with the lemma in the dictionary; first reading right: 5 (83.33% of "
          "all, 100.00" +
          rest + "5 (83.33%)\n" +
          "all files: verb: 2 words, 1 with the lemma in the dictionary; first reading right: 0 (0.00% of "
          "all, 0.00" +
          rest + "1 (50.00%)\n" +
          "all files: pronoun: 1 words, 1 with the lemma in the dictionary; first reading right: 1 "
          "(100.00% of all, 100.00" +
          rest + "1 (100.00%)\n" + "set.tsv\t5\t" + kutub + "\t" + kutub + "\tverb\t" + kutub +
          "\tn\tкниги\tamong the others\n" + "set.tsv\t10\t" + qalam + "\t" + qalam + "\tverb\t" + qalam +
          "\tn\tперо\tnot in the dictionary\n" + "set.tsv\t11\t" + sayf + "\t" + sayf +
          "\tnoun\t\t\t\tnot in the dictionary\n" + summary);
}

TEST(DictcheckLemmas, AFormGoesThroughTheStripTableOfTheTexts) {
  Fixture f;
  f.fs.put("marked.tsv", kitabMarked + "\t" + kitab + "\tnoun\n");
  // The two differ in the last count alone. The lemma is written without marks and is looked up
  // among the headwords by itself, so it is in the dictionary whether or not the form is stripped.
  const std::string right = "marked.tsv: 1 words, 1 with the lemma in the dictionary; first reading right: 1";
  const std::string wrong = "marked.tsv: 1 words, 1 with the lemma in the dictionary; first reading right: 0";
  const Outcome stripped =
      f.run({"--data", "data", "--strip", "strip.zam", "--lemmas", "marked.tsv", "dict.txt"});
  EXPECT_EQ(stripped.code, 0);
  EXPECT_NE(stripped.out.find(right), std::string::npos) << stripped.out;
  // Without --strip the marks stay in the word, as gloss --keep-marks keeps them.
  const Outcome kept = f.run({"--data", "data", "--lemmas", "marked.tsv", "--misses", "dict.txt"});
  EXPECT_EQ(kept.code, 0);
  EXPECT_NE(kept.out.find(wrong), std::string::npos) << kept.out;
  // The marked form gets no reading, so the three fields of the first reading are empty. The lemma
  // does have an entry, which makes this "not among the readings" and not "not in the dictionary".
  EXPECT_NE(kept.out.find("marked.tsv\t1\t" + kitabMarked + "\t" + kitab +
                          "\tnoun\t\t\t\tnot among the readings\n"),
            std::string::npos)
      << kept.out;
}

TEST(DictcheckLemmas, LinesThatAreNoWordAndFilesThatFailExitWithOne) {
  Fixture f;
  f.fs.put("bad.tsv", kitab + "\t" + kitab + "\n" +                               // 1
                          kitab + "\t" + kitab + "\tnoun\textra\n" +              // 2
                          kitab + "\t" + kitab + "\tNoun\n" +                     // 3
                          kitab + "\u060C" + qalam + "\t" + kitab + "\tnoun\n" +  // 4: كتاب،قلم
                          "\u064E\t" + kitab + "\tnoun\n" +                       // 5: a mark alone
                          kitab + "\t12\tnoun\n" +                                // 6: digits are no letters
                          qalam + "\t" + qalam + "\tnoun\n");                     // 7: the one word
  const Outcome r = f.run({"--data", "data", "--strip", "strip.zam", "--lemmas", "bad.tsv", "dict.txt"});
  EXPECT_EQ(r.code, 1);
  // Cut off where the figures begin, so the problems are compared as a block. Those of the reader
  // and those of the measure come out together in the order of their lines.
  EXPECT_EQ(r.out.substr(0, r.out.find("bad.tsv: 1 words")),
            "bad.tsv:1: a word is form<TAB>lemma<TAB>class; the line has 2 fields\n"
            "bad.tsv:2: a word is form<TAB>lemma<TAB>class; the line has 4 fields\n"
            "bad.tsv:3: the class 'Noun' is none of noun, adjective, verb, particle, pronoun, number, name\n"
            "bad.tsv:4: the form is 2 words of a text, not one\n"
            "bad.tsv:5: the form is 0 words of a text, not one\n"
            "bad.tsv:6: the lemma is 0 words of a text, not one\n");
  EXPECT_NE(r.out.find("bad.tsv: 1 words, 1 with the lemma in the dictionary; first reading right: 1"),
            std::string::npos)
      << r.out;

  const Outcome missing = f.run({"--data", "data", "--lemmas", "missing.tsv", "dict.txt"});
  EXPECT_EQ(missing.code, 1);
  // Only the first line is compared, because the totals are printed even when no file could be
  // read.
  EXPECT_EQ(missing.out.substr(0, missing.out.find('\n') + 1), "missing.tsv: no such file\n");

  f.fs.put("broken.zam", "not a table\r\n");
  // The set itself is sound, so the exit code of 1 can come only from the strip table.
  f.fs.put("good.tsv", kitab + "\t" + kitab + "\tnoun\n");
  const Outcome strip =
      f.run({"--data", "data", "--strip", "broken.zam", "--lemmas", "good.tsv", "dict.txt"});
  EXPECT_EQ(strip.code, 1);
  // Position 0 means nothing was printed before the message: the strip table is loaded before a
  // set is measured.
  EXPECT_EQ(strip.out.find("broken.zam: the strip table does not load: "), 0u) << strip.out;

  // An option that lacks its file gives 2, which keeps a wrong call apart from a check that
  // failed.
  EXPECT_EQ(f.run({"--data", "data", "dict.txt", "--lemmas"}).code, 2);
}

// The text mixes what the reader must bear: a byte order mark, both kinds of line end, blanks
// around the register's name and a last line without a line end.
TEST(LemmaSet, ReadsTheRegisterTheSentencesAndTheWords) {
  const LemmaSet set = readLemmaSet(
      "\xEF\xBB\xBF# source: somewhere\r\n"
      "#  register:  modern news (press reports)\r\n"
      "a\tb\tverb\r\n"
      "c\td\tname\n"
      "\n"
      "# a heading\n"
      "e\tf\tparticle\n"
      "# register: not this one\n"
      "g\th\tnumber");
  EXPECT_EQ(set.registerName, "modern news");
  // An assertion that stops the test, because the loop below indexes set.words by the length of
  // want.
  ASSERT_EQ(set.words.size(), 4u);
  const std::vector<std::tuple<int, std::string, std::string, WordClass, bool>> want = {
      {3, "a", "b", WordClass::verb, true},
      {4, "c", "d", WordClass::name, false},
      {7, "e", "f", WordClass::particle, true},
      {9, "g", "h", WordClass::number, true}};
  for (std::size_t i = 0; i < want.size(); ++i) {
    const AnnotatedWord& w = set.words[i];
    EXPECT_EQ(std::make_tuple(w.line, w.form, w.lemma, w.wordClass, w.sentenceStart), want[i]) << i;
  }
  EXPECT_TRUE(set.problems.empty());
  EXPECT_EQ(readLemmaSet("# no register named\nx\ty\tnoun\n").registerName, "");
}

}  // namespace
}  // namespace gloss
