#include "gloss/command/command.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>

#include "gloss/command/options.hpp"
#include "gloss/data/test_data.hpp"
#include "gloss/page/tsv_writer.hpp"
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
  Host host{fs,
            [this](platform::Stream s) {
              std::unique_ptr<platform::File> f;
              const int rc = s == platform::Stream::input    ? fs.openRead("<stdin>", f)
                             : s == platform::Stream::output ? fs.create("<stdout>", f)
                                                             : fs.create("<stderr>", f);
              EXPECT_EQ(rc, 0);
              return f;
            },
            [this](const std::string& path) {
              platform::FileKind kind{};
              std::string target;
              return fs.kindOf(path, kind, target) == 0 && kind == platform::FileKind::folder;
            },
            false, ""};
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

}  // namespace
}  // namespace gloss
