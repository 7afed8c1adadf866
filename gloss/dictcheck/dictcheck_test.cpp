/*
 * Runs the dictionary check in-process on files held in memory and compares its exit code and
 * report with exact expected text. A test builds a fixture that already holds the code tables, a
 * small rule set, a mark-stripping table and a four-word text, adds its own dictionary and lists,
 * and passes command-line arguments through the fixture's run helper. What a run prints and
 * returns comes back as one value to compare. Files stay in the fixture between its runs, so a
 * test can replace one and run again, while separate tests share only the constant words. Most
 * expectations cover the whole report, so a change of wording, order or counts shows up here.
 */
#include "gloss/dictcheck/dictcheck.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "gloss/data/test_data.hpp"
#include "platform/memory_file_system.hpp"

namespace gloss {
namespace {

// Arabic of the fixtures, UTF-8 and windows-1256.
const std::string kitab = "\xD9\x83\xD8\xAA\xD8\xA7\xD8\xA8";  // كتاب
// Differs from the word above only by the missing alef, which keeps it a separate headword: an
// entry for one does not translate the other.
const std::string kutub = "\xD9\x83\xD8\xAA\xD8\xA8";          // كتب
const std::string qalam = "\xD9\x82\xD9\x84\xD9\x85";          // قلم
const std::string lam = "\xD9\x84\xD9\x85";                    // لم

// What one run leaves behind. The two streams are kept apart so that a test can show that a usage
// error writes nothing to the report.
struct Outcome {
  int code;
  std::string out, err;
};

// The common ground of the tests. With these rules a word of a text can only get class n, directly
// or after wa- is taken off. The third rule gives class v but starts from class q, which no other
// rule produces, so an entry of class v counts as unreachable.
struct Fixture {
  Fixture() {
    // The code tables are the example ones, not made up here, so the Latin spellings expected in
    // reports, such as ktab, depend on their contents.
    fs.put("data/arab0.r", testing::readExample("arab0.r"));
    fs.put("data/arab1.r", testing::readExample("arab1.r"));
    // Every word as a noun; wa- taken off; a rule no chain reaches.
    fs.put("data/pravila.txt",
           "x.........\t*\tn.........\t*\t.\r\n"
           "x.........\t\xA2*\tn.........\t*\t.\r\n"
           "q.........\t*\tv.........\t*\t.\r\n");
    // Read from the real disk, in binary so that no line-end translation alters the table. The
    // check sees it only as strip.zam in the memory file system, and uses it only when a test
    // passes --strip.
    std::ifstream in(GLOSS_STRIP_TABLE, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    fs.put("strip.zam", s.str());
    // كتاب وكتاب كتب قلم.
    fs.put("text.txt", "\xDF\xCA\xC7\xC8 \xE6\xDF\xCA\xC7\xC8 \xDF\xCA\xC8 \xDE\xE1\xE3.\r\n");
  }
  // Can be called repeatedly on one fixture: the output streams are new each time, while the files
  // carry over from the earlier runs.
  Outcome run(const std::vector<std::string>& args) {
    std::ostringstream out;
    std::ostringstream err;
    const int code = runDictcheck(args, fs, out, err);
    return {code, out.str(), err.str()};
  }
  // Open to the tests, which put their dictionaries, texts and lists here before calling run.
  platform::MemoryFileSystem fs;
};

TEST(Dictcheck, ReportsDuplicatesUnreachableClassesInvalidUtf8AndTheShareOfATextsWords) {
  Fixture f;
  f.fs.put("dict.txt", "# fixture\n" + kitab + "\tn\tкнига\n" + kutub + "\tv\tписать\n" + kitab +
                           "\tn\tписание\n\xFF\tn\tx\n" + qalam + "\tn\tперо\n" + lam + "\tz\tне\n");
  const Outcome r = f.run({"--data", "data", "--text", "text.txt", "dict.txt"});
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.out,
            "dict.txt:5: not valid UTF-8 (byte 1)\n"
            "dict.txt:4: warning: " +
                kitab +
                " (ktab) with class n is also the entry of dict.txt:2, the one the "
                "lookup finds; this one is never found\n"
                "dict.txt:3: unreachable: " +
                kutub +
                " with class v: no chain of rules gives a word of the text the "
                "class v\n"
                "dict.txt:7: unreachable: " +
                lam +
                " with class z: no chain of rules gives a word of the text the "
                "class z\n"
                // كتاب by rule 1, وكتاب by rule 2, قلم by rule 1; كتب is only a verb.
                "text.txt: 4 words, 3 translated (75.00%); windows-1256, not stripped of marks\n"
                "dictcheck: 5 entries, 3 rules; 1 never found behind an entry of the same headword and "
                "class, 2 of a "
                "class no rule chain reaches, 0 damaged lines, 1 lines not valid UTF-8\n");
  EXPECT_EQ(r.err, "");
}

// A plural's sg= must be some entry's headword; homograph lines with
// vocalisations of their own are one entry and no problem.
TEST(Dictcheck, ASingularThatIsNoEntryIsAProblemAndCounted) {
  const std::string aqlam = "\xD8\xA3\xD9\x82\xD9\x84\xD8\xA7\xD9\x85";    // أقلام
  // This and the next word have the same three letters as the bare headword below and differ only
  // in their vowel marks, so they can serve as two vocalisations of one headword.
  const std::string alamVoc = "\xD8\xB9\xD9\x8E\xD9\x84\xD9\x8E\xD9\x85";  // عَلَم
  const std::string ilmVoc = "\xD8\xB9\xD9\x90\xD9\x84\xD9\x92\xD9\x85";   // عِلْم
  const std::string ilm = "\xD8\xB9\xD9\x84\xD9\x85";                      // علم
  struct Case {
    const char* what;
    std::string dict;
    int code;
    std::string tail;  // the end of the output
  };
  // In the first case four lines make 3 entries, because the two lines with their own voc= merge
  // into one and are not reported as repeats. In the second, the singular is the headword of
  // neither entry; only then does the summary gain its count of singulars.
  const std::vector<Case> cases = {
      {"the singular is an entry",
       kitab + "\tn\tкнига\n" + kutub + "\tn\tкниги\tsg=" + kitab + "\n" + ilm +
           "\tn\tзнание\tvoc=" + ilmVoc + "\n" + ilm + "\tn\tфлаг\tvoc=" + alamVoc + "\n",
       0,
       "dictcheck: 3 entries, 3 rules; 0 never found behind an entry of the same headword and class, 0 of a "
       "class no rule chain reaches, 0 damaged lines, 0 lines not valid UTF-8\n"},
      {"the singular is none", kitab + "\tn\tкнига\n" + aqlam + "\tn\tперья\tsg=" + qalam + "\n", 1,
       "dict.txt:2: sg=" + qalam +
           " is the headword of no entry\n"
           "dictcheck: 2 entries, 3 rules; 0 never found behind an entry of the same headword and class, 0 "
           "of a "
           "class no rule chain reaches, 0 damaged lines, 0 lines not valid UTF-8, 1 singulars no entry "
           "has\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fixture f;
    f.fs.put("dict.txt", c.dict);
    const Outcome r = f.run({"--data", "data", "dict.txt"});
    EXPECT_EQ(r.code, c.code);
    // Compares the complete output, so the first case also proves that no problem or warning line
    // comes before the summary.
    EXPECT_EQ(r.out, c.tail);
  }
}

// Every lemma of an expression must be some entry's headword after the
// folding; a form as written needs none; the file's own problems are listed
// with the dictionary's and counted.
TEST(Dictcheck, TheLemmasOfTheExpressionsAreHeadwordsOfTheDictionary) {
  Fixture f;
  f.fs.put("dict.txt", kitab + "\tn\tкнига\n" + qalam + "\tn\tперо\n" + lam + "\tn\tне\n");
  f.fs.put("exp.txt",
           "كتاب قلم\tكتاب قلم\tкнига и перо\n"
           "لم كتاب\tلم =كتاب\tне книга\n"         // a form as written
           "الكتاب مداد\tال+كتاب مداد\tчернила\n"  // مداد is no headword
           "كتاب مداد\tكتاب مداد\tink\n"
           "كتاب قلم\tكتاب لم\tкнига не\n");  // the written form of line 1
  const Outcome r = f.run({"--data", "data", "--expressions", "exp.txt", "dict.txt"});
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(
      r.out,
      "exp.txt:4: 'i' (U+0069) in the gloss is not Cyrillic\n"
      "exp.txt:5: warning: the same expression as line 1; only the first is used\n"
      "exp.txt:3: the lemma مداد of الكتاب مداد is the headword of no entry\n"
      "dictcheck: 3 entries, 3 rules; 0 never found behind an entry of the same headword and class, 0 of a "
      "class no rule chain reaches, 1 damaged lines, 0 lines not valid UTF-8; 3 expressions, 1 lines "
      "repeating one, 1 of their lemmas no entry's headword\n");
  // Replaces the list with its one good line, which shows that the exit code 1 above came from the
  // list and not from the dictionary. A list that does not exist gives 1, a problem found, and not
  // the 2 of a usage error.
  f.fs.put("exp.txt", "كتاب قلم\tكتاب قلم\tкнига и перо\n");
  EXPECT_EQ(f.run({"--data", "data", "--expressions", "exp.txt", "dict.txt"}).code, 0);
  EXPECT_EQ(f.run({"--data", "data", "--expressions", "none.txt", "dict.txt"}).code, 1);
}

// --plurals: every plural and singular of the list must be an entry's
// headword after the code table's folding (أقلام and اقلام are one
// headword); a list that cannot be read is a problem too.
TEST(Dictcheck, APluralListNamesOnlyEntries) {
  const std::string aqlam = "\xD8\xA3\xD9\x82\xD9\x84\xD8\xA7\xD9\x85";      // أقلام
  const std::string aqlamBare = "\xD8\xA7\xD9\x82\xD9\x84\xD8\xA7\xD9\x85";  // اقلام
  // Has no line end, because the cases append either a newline or the count of plural-list
  // problems, which appears only when there are some.
  const std::string summary =
      "dictcheck: 3 entries, 3 rules; 0 never found behind an entry of the same headword and class, 0 of a "
      "class no rule chain reaches, 0 damaged lines, 0 lines not valid UTF-8";
  struct Case {
    const char* what;
    std::vector<std::string> lists;
    int code;
    std::string out;
  };
  const std::vector<Case> cases = {
      {"all are entries", {"ok.txt"}, 0, summary + "\n"},
      {"a singular is none, a line damaged",
       {"bad.txt"},
       1,
       "bad.txt:2: the singular " + lam + " is the headword of no entry\nbad.txt:3: the plural is empty\n" +
           summary + ", 2 problems of the plural lists\n"},
      {"two lists, one missing",
       {"ok.txt", "none.txt"},
       1,
       "none.txt: no such file\n" + summary + ", 1 problems of the plural lists\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fixture f;
    f.fs.put("dict.txt", kitab + "\tn\tкнига\n" + kutub + "\tn\tкниги\n" + aqlam + "\tn\tперья\n");
    // The second pair is written without the hamza, while the dictionary has it with one. The pair
    // passes only because both are folded to the same headword.
    f.fs.put("ok.txt",
             "# plural<TAB>singular\n" + kutub + "\t" + kitab + "\n" + aqlamBare + "\t" + kitab + "\n");
    f.fs.put("bad.txt", kutub + "\t" + kitab + "\n" + aqlam + "\t" + lam + "\n\t" + kitab + "\n");
    // The option is repeated before each list, so several lists can be checked in one run and
    // their problems are summed.
    std::vector<std::string> args = {"--data", "data"};
    for (const std::string& l : c.lists) {
      args.push_back("--plurals");
      args.push_back(l);
    }
    args.push_back("dict.txt");
    const Outcome r = f.run(args);
    EXPECT_EQ(r.code, c.code);
    EXPECT_EQ(r.out, c.out);
  }
  // The option without its file name is a usage error, unlike a named list that is missing.
  EXPECT_EQ(Fixture().run({"--plurals"}).code, 2);
}

// Marks left in the text hide words from the lookup. Unstripped, only the unmarked قلم is found, 1
// of 4 or 25%. Stripped, كتاب and وكتاب are found too, the latter by the wa- rule, which makes 3
// of 4 or 75%; كتب has no entry either way.
TEST(Dictcheck, AUtf8TextWithMarksCountsAsTheShippedJobCountsIt) {
  Fixture f;
  f.fs.put("dict.txt", kitab + "\tn\tкнига\n" + qalam + "\tn\tперо\n");
  // كِتَابٌ وَكِتَاب كتب قلم
  f.fs.put("marked.txt", "\xD9\x83\xD9\x90\xD8\xAA\xD9\x8E\xD8\xA7\xD8\xA8\xD9\x8C \xD9\x88\xD9\x8E" + kitab +
                             " " + kutub + " " + qalam + "\n");
  const Outcome bare = f.run({"--data", "data/", "--text", "marked.txt", "dict.txt"});
  // Low coverage alone is no problem: without --min-coverage, 25% still exits with 0. The data
  // directory is given here with a trailing slash and works as it does without one.
  EXPECT_EQ(bare.code, 0);
  EXPECT_EQ(
      bare.out,
      "marked.txt: 4 words, 1 translated (25.00%); UTF-8, not stripped of marks\n"
      "dictcheck: 2 entries, 3 rules; 0 never found behind an entry of the same headword and class, 0 of a "
      "class no rule chain reaches, 0 damaged lines, 0 lines not valid UTF-8\n");
  const Outcome stripped = f.run(
      {"--data", "data", "--strip", "strip.zam", "--text", "marked.txt", "--min-coverage", "75", "dict.txt"});
  EXPECT_EQ(stripped.code, 0);
  EXPECT_NE(stripped.out.find("marked.txt: 4 words, 3 translated (75.00%); UTF-8, stripped with strip.zam\n"),
            std::string::npos)
      << stripped.out;
  // The limit may be a fraction and is inclusive: 75.00% satisfies 75 in the run above but falls
  // short of 75.5.
  EXPECT_EQ(f.run({"--data", "data", "--strip", "strip.zam", "--text", "marked.txt", "--min-coverage", "75.5",
                   "dict.txt"})
                .code,
            1);
}

TEST(Dictcheck, TranslatorFormatAndMissingData) {
  Fixture f;
  // In this format the fields are separated by spaces and the headword is in the working alphabet,
  // so reports show it in Latin letters. The third line has a headword only and is counted as
  // damaged, not as an entry.
  f.fs.put("slovarh.txt", "\xAA\xE2\xA0\xA1 n kniga\r\n\xAA\xE2\xA0\xA1 n pisanie\r\n\xAA\xE2\xA1\r\n");
  const Outcome r = f.run({"--data", "data", "--translator-format", "slovarh.txt"});
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(
      r.out,
      "slovarh.txt:3: an entry has three fields (headword, class, translation); this line has fewer\n"
      "slovarh.txt:2: warning: ktab (ktab) with class n is also the entry of slovarh.txt:1, the one the "
      "lookup finds; this one is never found\n"
      "dictcheck: 2 entries, 3 rules; 1 never found behind an entry of the same headword and class, 0 of a "
      "class no rule chain reaches, 1 damaged lines, 0 lines not valid UTF-8\n");
  // Without the tables and rules the run stops before the dictionary: each missing file is named,
  // and no entry is reported on.
  const Outcome missing = f.run({"--data", "elsewhere", "slovarh.txt"});
  EXPECT_EQ(missing.code, 1);
  EXPECT_EQ(
      missing.out,
      "elsewhere/arab0.r: no such file\nelsewhere/arab1.r: no such file\nelsewhere/pravila.txt: no such "
      "file\ndictcheck: the code table or the rules do not load; nothing checked\n");
}

TEST(Dictcheck, GlossesListEveryWordWithTheFirstEntryFound) {
  Fixture f;
  // وكتاب is found as it stands (rule 1) before it is found without wa-
  // (rule 2), so its own entry comes first although it stands later in
  // the file.
  const std::string wakitab = "\xD9\x88" + kitab;
  f.fs.put("dict.txt", kitab + "\tn\tкнига / писание\n" + qalam + "\tn\tперо\n" + wakitab + "\tn\tи книга\n");
  const Outcome r = f.run({"--data", "data", "--glosses", "--text", "text.txt", "dict.txt"});
  EXPECT_EQ(r.code, 0);
  // Each line gives the text, the word's number, the word, and the headword, class and translation
  // of the first entry found. A word without an entry, here the third, keeps its tabs with those
  // last three fields empty, so the columns stay aligned.
  EXPECT_EQ(r.out, "text.txt\t1\t" + kitab + "\t" + kitab + "\tn\tкнига / писание\n" + "text.txt\t2\t" +
                       wakitab + "\t" + wakitab + "\tn\tи книга\n" + "text.txt\t3\t" + kutub + "\t\t\t\n" +
                       "text.txt\t4\t" + qalam + "\t" + qalam + "\tn\tперо\n" +
                       "text.txt: 4 words, 3 translated (75.00%); windows-1256, not stripped of marks\n"
                       "dictcheck: 3 entries, 3 rules; 0 never found behind an entry of the same headword "
                       "and class, 0 of a class no rule chain reaches, 0 damaged lines, 0 lines not valid "
                       "UTF-8\n");

  // A word longer than the 25 letters looked up is listed whole; a
  // translator-format translation is shown in Cyrillic.
  const std::string longWord(30, '\xC8');  // بببب...
  f.fs.put("long.txt", longWord + "\r\n");
  // The headword is exactly 25 letters, so the 30-letter word of the text can match it only after
  // being cut to that length for the lookup.
  f.fs.put("slovarh.txt", std::string(25, '\xA1') + " n kniga\r\n");
  const Outcome t =
      f.run({"--data", "data", "--translator-format", "--glosses", "--text", "long.txt", "slovarh.txt"});
  std::string beh;
  for (int i = 0; i < 30; ++i) beh += "\xD8\xA8";
  // Only the first line is compared: the word with all 30 letters, then the 25-letter headword
  // that was found.
  EXPECT_EQ(t.out.substr(0, t.out.find('\n') + 1),
            "long.txt\t1\t" + beh + "\t" + std::string(25, 'b') + "\tn\tкнига\n");
}

// Covers no arguments at all, an option lacking its value first or last, an unknown option, and a
// coverage limit that is no number or is above 100. The file d.txt is never created, yet the code
// is 2, so the usage error takes precedence over a missing dictionary.
TEST(Dictcheck, UsageErrorsExitWithTwo) {
  Fixture f;
  const std::vector<std::vector<std::string>> cases = {{},
                                                       {"--data"},
                                                       {"--bogus", "d.txt"},
                                                       {"--min-coverage", "x", "d.txt"},
                                                       {"--min-coverage", "101", "d.txt"},
                                                       {"d.txt", "--expressions"}};
  for (const auto& args : cases) {
    const Outcome r = f.run(args);
    EXPECT_EQ(r.code, 2) << ::testing::PrintToString(args);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("usage: dictcheck"), std::string::npos);
  }
  // Asking for help is no usage error, although no dictionary is named.
  EXPECT_EQ(f.run({"--help"}).code, 0);
}

}  // namespace
}  // namespace gloss
