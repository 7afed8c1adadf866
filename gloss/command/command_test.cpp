#include "gloss/command/command.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <sstream>

#include "gloss/command/memory_host.hpp"
#include "gloss/command/options.hpp"
#include "gloss/data/test_data.hpp"
#include "gloss/page/tsv_writer.hpp"
#include "gloss/page/vocab_list.hpp"
#include "platform/memory_file_system.hpp"
#include "platform/stop.hpp"

namespace gloss {
namespace {

using platform::FsOp;
namespace dos = platform::dos;

// The example data in data/ and two short texts; the standard streams are
// the files "<stdin>", "<stdout>" and "<stderr>".
struct CommandFixture {
  CommandFixture() {
    for (const char* name : {"arab0.r", "arab1.r", "pravila.txt", "slovarh.txt"})
      fs.put(std::string("data/") + name, testing::readExample(name));
    std::ifstream strip(GLOSS_STRIP_TABLE, std::ios::binary);
    fs.put("data/1256-strip.zam", std::string(std::istreambuf_iterator<char>(strip), {}));
    fs.put("a.txt", "\xDF\xCA\xC8 \xDF\xCA\xC8\r\n");
    fs.put("b.txt", "\xC8\xED\xCA\r\n");
    fs.put("<stdin>", "");
  }

  int run(std::vector<std::string> args) {
    args.insert(args.begin(), {"--data", "data/"});
    return runCommand(args, host);
  }
  bool complete(const std::string& page) const {
    return fs.has(page) && fs.get(page).rfind("<!DOCTYPE html>", 0) == 0 &&
           fs.get(page).ends_with("</html>\n");
  }

  platform::MemoryFileSystem fs;
  Host host = testing::memoryHost(fs);
};

// A console that cannot be written never touches the pages: each is
// finished and put in place, nothing more is said, and the run fails.
TEST(Command, AFailingConsoleFailsTheRunAndLeavesEveryPageWhole) {
  for (const std::string failing : {"<stdout>", "<stderr>"}) {
    CommandFixture f;
    f.fs.failCall(FsOp::write, failing, 1, dos::writeFault, ENOSPC);
    EXPECT_EQ(f.run({"-j", "2", "a.txt", "missing.txt", "b.txt"}), 1) << failing;
    EXPECT_TRUE(f.complete("a.html"));
    EXPECT_TRUE(f.complete("b.html"));
    EXPECT_EQ(f.fs.calls(FsOp::write, "<stdout>") + f.fs.calls(FsOp::write, "<stderr>"),
              failing == "<stdout>" ? 1 : 2);
  }
}

TEST(Command, AConsoleThatTakesEverythingLeavesTheRunAsItWas) {
  CommandFixture f;
  EXPECT_EQ(f.run({"a.txt", "b.txt"}), 0);
  EXPECT_EQ(f.fs.get("<stdout>"),
            "a.txt: 2 words, 2 translated (100.0%)\nb.txt: 1 words, 1 translated (100.0%)\n");
}

// The help is written as it stands, line ends and all: only what comes from
// names and data is shown escaped.
TEST(Command, TheHelpIsItsOwnText) {
  CommandFixture f;
  EXPECT_EQ(f.run({"--help"}), 0);
  EXPECT_EQ(f.fs.get("<stdout>"), usageText);
}

// An -o value that ends in '/' is a folder, made when missing, after the
// refusals and only when some page goes into it; without the slash and with
// one input it names the page.
TEST(Command, AnOutputEndingInASlashIsAFolderMadeWhenMissing) {
  struct Case {
    std::vector<std::string> args;
    int exitCode;
    std::vector<std::string> pages;
    bool folderMade;
    std::string error;
  };
  const Case cases[] = {
      {{"-o", "new/", "a.txt", "b.txt"}, 0, {"new/a.html", "new/b.html"}, true, ""},
      {{"-o", "new//", "a.txt"}, 0, {"new//a.html"}, true, ""},
      {{"-o", "new", "a.txt"}, 0, {"new"}, false, ""},
      {{"-o", "old/", "a.txt"}, 0, {"old/a.html"}, false, ""},
      {{"-o", "new/", "-"}, 0, {}, false, "-: 0 words, 0 translated (0%)\n"},
      {{"-o", "a.txt/", "b.txt"}, 1, {}, false, "gloss: -o a.txt/: not a folder\n"},
  };
  for (const Case& c : cases) {
    CommandFixture f;
    f.fs.putDirectory("old");
    EXPECT_EQ(f.run(c.args), c.exitCode) << c.args[1];
    for (const std::string& page : c.pages) EXPECT_TRUE(f.complete(page)) << page;
    EXPECT_EQ(f.fs.has("new"), c.folderMade || c.args[1] == "new") << c.args[1];
    EXPECT_EQ(f.fs.calls(FsOp::makeFolder, "new"), c.folderMade ? 1 : 0) << c.args[1];
    EXPECT_EQ(f.fs.has("<stderr>") ? f.fs.get("<stderr>") : "", c.error) << c.args[1];
  }
}

TEST(Command, AFolderThatCannotBeMadeFailsEveryPage) {
  CommandFixture f;
  f.fs.failCall(FsOp::makeFolder, "new", 1, dos::accessDenied, EACCES);
  EXPECT_EQ(f.run({"-o", "new/", "a.txt", "b.txt"}), 1);
  EXPECT_EQ(f.fs.get("<stderr>"), "gloss: -o new/: cannot make the folder: access denied\n");
  EXPECT_FALSE(f.fs.has("new/a.html"));
  EXPECT_FALSE(f.fs.has("new"));
}

// A stopping signal in the middle of the second page: its temporary file
// goes, the page before it stays as it was, and so does the first page,
// already in place.
TEST(Command, AStopInTheMiddleOfAPageLeavesThePagesInPlaceAndNoTemporaryFile) {
  CommandFixture f;
  f.fs.put("b.html", "the page before");
  f.fs.onCall(FsOp::write, ".b.html.gloss-2.tmp", 1, [&f] { f.host.temporaries->removeAll(f.fs); });
  f.run({"a.txt", "b.txt"});
  EXPECT_TRUE(f.complete("a.html"));
  EXPECT_EQ(f.fs.get("b.html"), "the page before");
  EXPECT_EQ(f.fs.calls(FsOp::createNew, ".b.html.gloss-2.tmp"), 1);
  EXPECT_FALSE(f.fs.has(".b.html.gloss-2.tmp"));
}

// The table of words: a dictionary of the readable format whose lines show
// each column (voc=, sg=, a line end in a translation), a text with marks
// and an untranslated word; every field worked out from the format.
struct TsvFixture : CommandFixture {
  TsvFixture() {
    fs.put("data/dict.txt",
           "كتاب\tn\tкнига\rтом, свиток / письмо\tvoc=كِتَاب\n"
           "كتب\tv\tписать / предписывать\n"
           "رجال\tn\tмужчины\tsg=رجل\tpos=noun\n"
           "رجل\tn\tмужчина\n"
           "بيت\tn\tдом\n");
    fs.put("t.txt", "الكِتَابُ وكتبوا\nرجال، بيته قلم\n");
  }
  int runTsv(std::vector<std::string> args) {
    args.insert(args.begin(), {"--format=tsv", "--dict", "data/dict.txt"});
    return run(args);
  }
  static constexpr const char* table =
      "n\tform\tlemma\tvocalised\tclass\tsegments\tgloss\tknown\tunit\treadings\n"
      "1\tالكِتَابُ\tكتاب\tكِتَاب\tnoun\tال+كتاب\tкнига том, свиток\t0\t\tكتاب:noun:книга том, свиток\n"
      "2\tوكتبوا\tكتب\t\tverb\tو+كتب+وا\tи писали (они)\t0\t\tكتب:verb:писать\n"
      "3\tرجال\tرجل\t\tnoun\tرجال\tмужчины\t0\t\tرجل:noun:мужчины\n"
      "4\tبيته\tبيت\t\tnoun\tبيت+ه\tдом (его)\t0\t\tبيت:noun:дом\n"
      "5\tقلم\t\t\t\t\t\t0\t\t\n";
};

TEST(Command, TheTsvFaceIsATableOfTheWordsBesideTheInput) {
  TsvFixture f;
  EXPECT_EQ(f.runTsv({"t.txt"}), 0);
  EXPECT_EQ(f.fs.get("t.tsv"), TsvFixture::table);
  EXPECT_FALSE(f.fs.has("t.html"));
  EXPECT_EQ(f.fs.get("<stdout>"), "t.txt: 5 words, 4 translated (80.0%)\n");
}

// On standard output the figures go to standard error, as for a page.
TEST(Command, TheTsvFaceGoesToStandardOutputForDashAndStandardInput) {
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"-o", "-", "t.txt"}, std::vector<std::string>{"-"}}) {
    TsvFixture f;
    f.fs.put("<stdin>", f.fs.get("t.txt"));
    EXPECT_EQ(f.runTsv(args), 0) << args[0];
    EXPECT_EQ(f.fs.get("<stdout>"), TsvFixture::table) << args[0];
    EXPECT_EQ(f.fs.get("<stderr>"), args.back() + ": 5 words, 4 translated (80.0%)\n") << args[0];
    EXPECT_FALSE(f.fs.has("t.tsv"));
  }
}

// An existing table is replaced whole, as a page is, through a temporary
// file beside it; a table that would replace an input or another input's
// table is refused, and -o DIR with several inputs and -j puts each table
// into the folder.
TEST(Command, TheTsvFaceIsRefusedAndReplacedAsAPageIs) {
  {
    TsvFixture f;
    f.fs.put("t.tsv", "the table before");
    EXPECT_EQ(f.runTsv({"t.txt"}), 0);
    EXPECT_EQ(f.fs.get("t.tsv"), TsvFixture::table);
    EXPECT_EQ(f.fs.calls(FsOp::createNew, ".t.tsv.gloss-1.tmp"), 1);
    EXPECT_FALSE(f.fs.has(".t.tsv.gloss-1.tmp"));
  }
  {
    TsvFixture f;
    f.fs.put("t.md", f.fs.get("t.txt"));
    f.fs.put("w.tsv", "words");
    EXPECT_EQ(f.runTsv({"t.txt", "t.md", "w.tsv"}), 1);
    EXPECT_EQ(f.fs.get("t.tsv"), TsvFixture::table);
    EXPECT_EQ(f.fs.get("w.tsv"), "words");
    EXPECT_EQ(f.fs.get("<stderr>"),
              "gloss: t.md: the page t.tsv is also the page of t.txt; refused\n"
              "gloss: w.tsv: the page w.tsv would overwrite the input w.tsv; refused\n");
  }
  {
    TsvFixture f;
    f.fs.put("u.txt", "بيت\n");
    EXPECT_EQ(f.runTsv({"-j", "2", "-o", "out/", "t.txt", "u.txt"}), 0);
    EXPECT_EQ(f.fs.get("out/t.tsv"), TsvFixture::table);
    EXPECT_EQ(f.fs.get("out/u.tsv"),
              std::string(tsvHeader) + "1\tبيت\tبيت\t\tnoun\tبيت\tдом\t0\t\tبيت:noun:дом\n");
  }
}

// With a dictionary in the format of slovarh.txt the lemma is the entry's
// letters as the code table folds them, the class its class letter's, and
// the gloss the Cyrillic of its transliteration (examples/slovarh.txt: byt
// n dom).
TEST(Command, TheTsvFaceOfATranslatorDictionaryFoldsTheLemma) {
  CommandFixture f;
  EXPECT_EQ(f.run({"--format=tsv", "b.txt"}), 0);
  const std::string table = f.fs.get("b.tsv");
  ASSERT_TRUE(table.starts_with(tsvHeader));
  EXPECT_TRUE(table.substr(tsvHeader.size()).starts_with("1\tبيت\tبيت\t\tnoun\tبيت\tдом\t0\t\tبيت:noun:дом"))
      << table;
  EXPECT_TRUE(table.ends_with("\n"));
  EXPECT_EQ(std::count(table.begin(), table.end(), '\n'), 2);
}

TEST(Command, AnUnknownFormatIsAUsageError) {
  CommandFixture f;
  EXPECT_EQ(f.run({"--format=pdf", "a.txt"}), 2);
  EXPECT_EQ(f.fs.get("<stderr>"),
            "gloss: --format takes html or tsv\nTry 'gloss --help' for more information.\n");
  EXPECT_FALSE(f.fs.has("a.html"));
}

// For learners: a dictionary whose lines give every class the vocabulary
// keeps or leaves out, a plural under its singular (sg=), and a text of
// sentences ended in each way.
struct LearnerFixture : CommandFixture {
  LearnerFixture() {
    fs.put("data/dict.txt",
           "كتاب\tn\tкнига, свиток / письмо\tvoc=كِتَاب\n"
           "كتب\tv\tписать / предписывать\n"
           "رجال\tn\tмужчины\tsg=رجل\n"
           "رجل\tn\tмужчина\tvoc=رَجُل\n"
           "بيت\tn\tдом\n"
           "في\tf\tв\tpos=preposition\n"
           "هو\tn\tон\tpos=pronoun\n"
           "ثلاث\tn\tтри\tpos=number\n");
    fs.put("t.txt", "رجال في البيت! كتب الرجل كتابا؟ هو في بيته\nثلاث كتب؛ قلم الرجل\n");
  }
  int runWith(std::vector<std::string> args) {
    args.insert(args.begin(), {"--dict", "data/dict.txt"});
    return run(args);
  }
  static std::string vocab(const std::vector<std::string>& rows) {
    std::string v(vocabHeader);
    for (const std::string& r : rows) v += r + "\n";
    return v;
  }
};

// One line per lemma in the order of first occurrence: رجل first met as
// the plural رجال (words 1, 5, 13) takes its vocalisation and sense from
// its own line at word 5; في (particle), هو (pronoun), ثلاث (number) and
// the untranslated قلم have no line; each sentence is the one of the
// lemma's first word, ended at !, ؟, ؛ or the line end.
TEST(Command, TheVocabularyHasALinePerLemmaWithItsCountAndFirstSentence) {
  LearnerFixture f;
  EXPECT_EQ(f.runWith({"--vocab", "t.txt"}), 0);
  EXPECT_TRUE(f.complete("t.html"));
  EXPECT_EQ(f.fs.get("t.vocab.tsv"), LearnerFixture::vocab({
                                         "رجل\tرَجُل\tnoun\tмужчина\t3\tرجال في البيت!",
                                         "بيت\t\tnoun\tдом\t2\tرجال في البيت!",
                                         "كتب\t\tverb\tписать\t2\tكتب الرجل كتابا؟",
                                         "كتاب\tكِتَاب\tnoun\tкнига, свиток\t1\tكتب الرجل كتابا؟",
                                     }));
}

// A known word (here by its lemma, written with a mark) keeps its details
// but has no short gloss, is known=1 in the table, and has no line in the
// vocabulary; every other word is known=0.
TEST(Command, AKnownWordHasNoShortGlossIsKnownInTheTableAndNotInTheVocabulary) {
  LearnerFixture f;
  f.fs.put("k.txt", "# the words I know\nكِتاب\n");
  EXPECT_EQ(f.runWith({"--known", "k.txt", "--vocab", "t.txt"}), 0);
  const std::string page = f.fs.get("t.html");
  EXPECT_NE(page.find("<span class=\"w k\" tabindex=0><b>كتابا</b><small><em>"), std::string::npos);
  EXPECT_NE(page.find("<span class=w tabindex=0><b>البيت</b><i>дом</i>"), std::string::npos);
  EXPECT_EQ(f.fs.get("t.vocab.tsv"), LearnerFixture::vocab({
                                         "رجل\tرَجُل\tnoun\tмужчина\t3\tرجال في البيت!",
                                         "بيت\t\tnoun\tдом\t2\tرجال في البيت!",
                                         "كتب\t\tverb\tписать\t2\tكتب الرجل كتابا؟",
                                     }));
  EXPECT_EQ(f.runWith({"--known", "k.txt", "--format=tsv", "t.txt"}), 0);
  const std::string table = f.fs.get("t.tsv");
  EXPECT_NE(table.find("\n6\tكتابا\tكتاب\tكِتَاب\tnoun\tكتاب+ا\tкнига, свиток\t1\t\t"), std::string::npos)
      << table;
  EXPECT_EQ(std::count(table.begin(), table.end(), '\n'), 14);
  int known = 0;
  for (std::size_t at = 0; (at = table.find("\t1\t\t", at)) != std::string::npos; ++at) ++known;
  EXPECT_EQ(known, 1) << table;
}

// A line of the list against one word: as it is written, by the first
// reading's lemma, a plural by its singular or its own headword, after
// the folding the analysis gives (marks, alef forms).
TEST(Command, AKnownLineMatchesTheWordAsWrittenOrItsLemmaAfterFolding) {
  struct Case {
    std::string list;
    std::string word;
    char known;
  };
  const Case cases[] = {
      {"كتاب\n", "الكتاب", '1'},    // the lemma
      {"الكتاب\n", "الكتاب", '1'},  // as written
      {"الكتاب\n", "كتاب", '0'},    // a word is not its longer forms
      {"كِتَابٌ\n", "كتاب", '1'},      // marks ignored
      {"كتاب\n", "كِتَابٌ", '1'},      // in the text too
      {"رجل\n", "الرجال", '1'},     // a plural by its singular
      {"رجال\n", "الرجال", '1'},    // and by its own headword
      {"كتب\n", "كتاب", '0'},       // another lemma
      {"اسد\n", "أسد", '1'},        // the code table makes the alef forms one
      {"  كتاب   # a comment\r\n", "كتاب", '1'},
      {"# كتاب\n", "كتاب", '0'},
      {"\xEF\xBB\xBFكتاب", "كتاب", '1'},  // a byte-order mark, no line end
  };
  for (const Case& c : cases) {
    LearnerFixture f;
    f.fs.put("k.txt", c.list);
    f.fs.put("w.txt", c.word + "\n");
    EXPECT_EQ(f.runWith({"--known", "k.txt", "--format=tsv", "w.txt"}), 0) << c.list;
    const std::string table = f.fs.get("w.tsv");
    // known is the eighth column of the word's line.
    std::string_view row = std::string_view(table).substr(tsvHeader.size());
    for (int column = 0; column < 7; ++column) row.remove_prefix(row.find('\t') + 1);
    EXPECT_EQ(row.front(), c.known) << c.list << " / " << c.word << "\n" << table;
  }
}

// With a dictionary in the format of slovarh.txt the lemma is the entry's
// coded headword, which the list's line is folded to as well.
TEST(Command, AKnownLemmaMatchesTheEntryOfATranslatorDictionary) {
  CommandFixture f;
  f.fs.put("k.txt", "بيت\n");
  f.fs.put("c.txt", "\xC7\xE1\xC8\xED\xCA\r\n");  // البيت in windows-1256
  EXPECT_EQ(f.run({"--known", "k.txt", "--format=tsv", "c.txt"}), 0);
  EXPECT_TRUE(
      f.fs.get("c.tsv").substr(tsvHeader.size()).starts_with("1\tالبيت\tبيت\t\tnoun\tال+بيت\tдом\t1\t"))
      << f.fs.get("c.tsv");
}

// Lines that are not UTF-8 are told with their number and the place of the
// first bad byte, and left out; the rest of the list counts.
TEST(Command, AKnownLineThatIsNotUtf8IsToldAndLeftOut) {
  LearnerFixture f;
  f.fs.put("k.txt", "بيت\n\xFF\nكتاب \xD8\n");
  EXPECT_EQ(f.runWith({"--known", "k.txt", "--format=tsv", "t.txt"}), 0);
  EXPECT_EQ(f.fs.get("<stderr>"),
            "gloss: k.txt:2: warning: not valid UTF-8 (byte 1); the line is left out\n"
            "gloss: k.txt:3: warning: not valid UTF-8 (byte 10); the line is left out\n");
  const std::string table = f.fs.get("t.tsv");
  EXPECT_NE(table.find("\n3\tالبيت\tبيت\t\tnoun\tال+بيت\tдом\t1\t"), std::string::npos) << table;
  EXPECT_NE(table.find("\n6\tكتابا\tكتاب\tكِتَاب\tnoun\tكتاب+ا\tкнига, свиток\t0\t"), std::string::npos)
      << table;
}

// A list that cannot be read fails the run as data that does not load.
TEST(Command, AKnownListThatCannotBeReadTranslatesNothing) {
  LearnerFixture f;
  EXPECT_EQ(f.runWith({"--known", "none.txt", "t.txt"}), 1);
  EXPECT_EQ(f.fs.get("<stderr>"), "gloss: --known none.txt: no such file; no file translated\n");
  EXPECT_FALSE(f.fs.has("t.html"));
  EXPECT_EQ(f.runWith({"--known=", "t.txt"}), 2);
}

// A sentence longer than 200 characters is cut into pieces before the word
// that would pass them: 50 words of three letters with a blank after each
// fill 200, so بيت after 60 of them has the piece of the last ten. A word
// longer than 200 characters fills a piece alone, cut, and the word after
// it begins the next one.
TEST(Command, ALongSentenceIsCutBeforeTheWordThatWouldPassTwoHundredCharacters) {
  std::string sixty;
  std::string ten;
  for (int i = 0; i < 60; ++i) sixty += "قلم ";
  for (int i = 0; i < 10; ++i) ten += "قلم ";
  std::string longWord;
  for (int i = 0; i < 300; ++i) longWord += "ق";
  struct Case {
    std::string text;
    std::string count;
    std::string sentence;
  };
  const Case cases[] = {
      {sixty + "بيت. بيت\n", "2", ten + "بيت."},
      {longWord + " بيت.\n", "1", "بيت."},
      {"بيت " + longWord + "\n", "1", "بيت"},
  };
  for (const Case& c : cases) {
    LearnerFixture f;
    f.fs.put("long.txt", c.text);
    EXPECT_EQ(f.runWith({"--vocab", "long.txt"}), 0);
    EXPECT_EQ(f.fs.get("long.vocab.tsv"),
              LearnerFixture::vocab({"بيت\t\tnoun\tдом\t" + c.count + "\t" + c.sentence}))
        << c.sentence;
  }
}

// The vocabulary goes where the page goes, is replaced through a temporary
// file as a page is, and is refused as a page is.
TEST(Command, TheVocabularyIsPlacedReplacedAndRefusedAsAPageIs) {
  const std::string bare = LearnerFixture::vocab({"بيت\t\tnoun\tдом\t1\tبيت"});
  {
    LearnerFixture f;
    f.fs.put("u.txt", "بيت\n");
    f.fs.put("u.vocab.tsv", "the vocabulary before");
    EXPECT_EQ(f.runWith({"--vocab", "u.txt"}), 0);
    EXPECT_EQ(f.fs.get("u.vocab.tsv"), bare);
    EXPECT_EQ(f.fs.calls(FsOp::createNew, ".u.vocab.tsv.gloss-2.tmp"), 1);
    EXPECT_FALSE(f.fs.has(".u.vocab.tsv.gloss-2.tmp"));
  }
  {
    LearnerFixture f;
    f.fs.put("u.txt", "بيت\n");
    EXPECT_EQ(f.runWith({"--vocab", "-o", "out/", "u.txt"}), 0);
    EXPECT_EQ(f.fs.get("out/u.vocab.tsv"), bare);
    EXPECT_EQ(f.runWith({"--vocab", "--format=tsv", "-o", "p.tsv", "u.txt"}), 0);
    EXPECT_EQ(f.fs.get("p.vocab.tsv"), bare);
    EXPECT_FALSE(f.fs.has("u.vocab.tsv"));
  }
  {
    // The vocabulary of w.txt would be an input (refused before it is
    // read), the page of t.vocab.txt is the vocabulary of t.txt, and that of
    // k.txt would be the list of known words.
    LearnerFixture f;
    f.fs.put("w.vocab.tsv", "بيت\n");
    f.fs.put("t.vocab.txt", "بيت\n");
    f.fs.put("k.vocab.tsv", "بيت\n");
    f.fs.put("k.txt", "بيت\n");
    EXPECT_EQ(f.runWith({"--vocab", "--format=tsv", "--known", "k.vocab.tsv", "w.txt", "w.vocab.tsv", "t.txt",
                         "t.vocab.txt", "k.txt"}),
              1);
    EXPECT_EQ(
        f.fs.get("<stderr>"),
        "gloss: w.txt: the vocabulary w.vocab.tsv would overwrite the input w.vocab.tsv; refused\n"
        "gloss: w.vocab.tsv: the page w.vocab.tsv would overwrite the input w.vocab.tsv; refused\n"
        "gloss: t.vocab.txt: the page t.vocab.tsv is also the vocabulary of t.txt; refused\n"
        "gloss: k.txt: the vocabulary k.vocab.tsv would overwrite the data file k.vocab.tsv; refused\n");
    EXPECT_EQ(f.fs.get("w.vocab.tsv"), "بيت\n");
    EXPECT_EQ(f.fs.get("k.vocab.tsv"), "بيت\n");
    EXPECT_TRUE(f.fs.has("t.vocab.tsv"));
    EXPECT_TRUE(f.fs.get("t.vocab.tsv").starts_with(vocabHeader));
  }
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--vocab", "-o", "-", "t.txt"}, std::vector<std::string>{"--vocab", "-"},
        std::vector<std::string>{"--vocab", "-o", "/dev/stdout", "t.txt"}}) {
    LearnerFixture f;
    EXPECT_EQ(f.runWith(args), 2) << args[2];
    EXPECT_EQ(
        f.fs.get("<stderr>"),
        "gloss: --vocab writes NAME.vocab.tsv beside the page: not for a page on standard output, under "
        "/dev/ or under /proc/\n")
        << args[2];
  }
}

// A word whose first reading depends on the word before it: كتب is the verb
// "писать" after قد and at a clause start, the plural "книги" of كتاب after
// في. The known words and the vocabulary follow the reading the page shows
// first in each context, also where the word comes back and its block is put
// together from what was kept of it; with --order=rules the plural comes
// first everywhere.
TEST(Command, KnownWordsAndTheVocabularyFollowTheFirstReadingInItsContext) {
  struct Case {
    std::vector<std::string> args;
    std::string text;
    std::string blocks;  // each word: its short gloss, "known" for a known word
    std::vector<std::string> vocab;
  };
  const std::string sentence = "قد كتب في كتب قد كتب في كتب.";
  const Case cases[] = {
      {{"--vocab"},
       sentence + " كتب\n",
       "уже писал в книги уже писал в книги писал",
       {"كتب\t\tverb\tписать\t3\t" + sentence, "كتاب\t\tnoun\tкниги\t2\t" + sentence}},
      {{"--vocab", "--known", "k.txt"},
       sentence + " كتب\n",
       "уже писал в known уже писал в known писал",
       {"كتب\t\tverb\tписать\t3\t" + sentence}},
      // The plural's reading never comes first here: كتاب has no line.
      {{"--vocab"}, "قد كتب. كتب\n", "уже писал писал", {"كتب\t\tverb\tписать\t2\tقد كتب."}},
      {{"--vocab", "--known", "k.txt", "--order=rules"},
       sentence + " كتب\n",
       "уже known в known уже known в known known",
       {}},
  };
  for (const Case& c : cases) {
    CommandFixture f;
    f.fs.put("data/dict.txt", "كتب\tv\tписать\nكتب\tn\tкниги\tsg=كتاب\nقد\tf\tуже\nفي\tf\tв\n");
    f.fs.put("k.txt", "كتاب\n");
    f.fs.put("t.txt", c.text);
    std::vector<std::string> args{"--dict", "data/dict.txt"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    args.push_back("t.txt");
    EXPECT_EQ(f.run(args), 0) << c.blocks;
    const std::string page = f.fs.get("t.html");
    std::string blocks;
    for (std::size_t at = page.find("<span class="); at != std::string::npos;
         at = page.find("<span class=", at + 1)) {
      const std::size_t end = page.find("</small>", at);
      const std::string block = page.substr(at, end - at);
      const std::size_t i = block.find("</b><i>");
      const bool known = block.starts_with("<span class=\"w k\"");
      EXPECT_EQ(known, i == std::string::npos) << block;
      if (!blocks.empty()) blocks += ' ';
      blocks += known ? "known" : block.substr(i + 7, block.find("</i>") - i - 7);
    }
    EXPECT_EQ(blocks, c.blocks) << page.substr(page.find("<main>"));
    EXPECT_EQ(f.fs.get("t.vocab.tsv"), LearnerFixture::vocab(c.vocab)) << c.blocks;
    // The table, whose rows are made anew in each context, knows the same
    // words: known is its eighth column.
    args.insert(args.end() - 1, "--format=tsv");
    EXPECT_EQ(f.run(args), 0) << c.blocks;
    std::string knownColumn;
    std::string wanted;
    const std::string tsv = f.fs.get("t.tsv");
    std::string_view table = std::string_view(tsv).substr(tsvHeader.size());
    while (!table.empty()) {
      std::string_view row = table.substr(0, table.find('\n'));
      table.remove_prefix(row.size() + 1);
      for (int column = 0; column < 7; ++column) row.remove_prefix(row.find('\t') + 1);
      knownColumn.push_back(row.front());
    }
    std::istringstream words(c.blocks);
    for (std::string w; words >> w;) wanted.push_back(w == "known" ? '1' : '0');
    EXPECT_EQ(knownColumn, wanted) << c.blocks;
    EXPECT_EQ(f.fs.get("t.vocab.tsv"), LearnerFixture::vocab(c.vocab)) << c.blocks;
  }
}

// The page and its vocabulary are both written whole before either takes
// its place: a vocabulary that cannot be written leaves both as they were.
TEST(Command, AVocabularyThatCannotBeWrittenLeavesThePageAsItWas) {
  LearnerFixture f;
  f.fs.put("t.html", "the page before");
  f.fs.put("t.vocab.tsv", "the vocabulary before");
  f.fs.failCall(FsOp::write, ".t.vocab.tsv.gloss-2.tmp", 1, dos::writeFault, ENOSPC);
  EXPECT_EQ(f.runWith({"--vocab", "t.txt"}), 1);
  EXPECT_EQ(f.fs.get("<stderr>"),
            "gloss: t.txt: cannot write the vocabulary t.vocab.tsv: no space left on the device\n");
  EXPECT_EQ(f.fs.get("t.html"), "the page before");
  EXPECT_EQ(f.fs.get("t.vocab.tsv"), "the vocabulary before");
  for (const std::string& path : f.fs.paths()) EXPECT_FALSE(path.ends_with(".tmp")) << path;
}

}  // namespace
}  // namespace gloss
