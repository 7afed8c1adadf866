// The fixed expressions through the command: the data folder's
// expressions.txt read by default, --expressions FILE and none, a file that
// does not load, and the page and the table of words of a short text with
// units, worked out from their formats.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "gloss/command/command.hpp"
#include "gloss/command/memory_host.hpp"
#include "gloss/data/test_data.hpp"
#include "platform/memory_file_system.hpp"

namespace gloss {
namespace {

struct ExpressionsFixture {
  ExpressionsFixture() {
    for (const char* name : {"arab0.r", "arab1.r", "pravila.txt"})
      fs.put(std::string("data/") + name, testing::readExample(name));
    std::ifstream strip(GLOSS_STRIP_TABLE, std::ios::binary);
    fs.put("data/1256-strip.zam", std::string(std::istreambuf_iterator<char>(strip), {}));
    fs.put("data/slovarh-large.txt",
           "لا\tf\tне, нет\n"
           "بد\tf\tвыход\n"
           "من\tf\tиз, от\n"
           "على\tf\tна\n"
           "كتاب\tn\tкнига\n");
    fs.put("data/expressions.txt",
           "لا بد\tلا بد\tнепременно\n"
           "على الرغم من\tعلى =الرغم من\tнесмотря на\n");
    fs.put("other.txt", "كتاب لا\tكتاب لا\tкнига <не>\n");
    fs.put("t.txt", "على الرغم من كتاب، لا بد\n");
    fs.put("<stdin>", "");
  }
  int run(std::vector<std::string> args) {
    args.insert(args.begin(), {"--data", "data/"});
    return runCommand(args, host);
  }

  platform::MemoryFileSystem fs;
  Host host = testing::memoryHost(fs);
};

constexpr const char* header = "n\tform\tlemma\tvocalised\tclass\tsegments\tgloss\tknown\tunit\treadings\n";

// Each word of a unit has the expression as written in its unit column, an
// untranslated word too; the others have it empty. Without --known no word
// is known.
TEST(Expressions, EachWordOfAUnitHasTheExpressionInTheUnitColumn) {
  ExpressionsFixture f;
  EXPECT_EQ(f.run({"--format=tsv", "t.txt"}), 0);
  EXPECT_EQ(f.fs.get("t.tsv"), std::string(header) +
                                   "1\tعلى\tعلى\t\tparticle\tعلى\tна\t0\tعلى الرغم من\tعلى:particle:на\n"
                                   "2\tالرغم\t\t\t\t\t\t0\tعلى الرغم من\t\n"
                                   "3\tمن\tمن\t\tparticle\tمن\tиз, от\t0\tعلى الرغم من\tمن:particle:из, от\n"
                                   "4\tكتاب\tكتاب\t\tnoun\tكتاب\tкнига\t0\t\tكتاب:noun:книга\n"
                                   "5\tلا\tلا\t\tparticle\tلا\tне, нет\t0\tلا بد\tلا:particle:не, нет\n"
                                   "6\tبد\tبد\t\tparticle\tبد\tвыход\t0\tلا بد\tبد:particle:выход\n");
  EXPECT_EQ(f.fs.get("<stdout>"), "t.txt: 6 words, 5 translated (83.3%)\n");
}

// The markup of the page from the unit of title on to the end of the unit
// whose gloss is gloss, each word's details (<small>...</small>) shown as
// <small/>; empty when there is none.
std::string unitMarkup(const std::string& page, const std::string& title, const std::string& gloss) {
  const std::size_t begin = page.find("<span class=x title=\"" + title + "\">");
  const std::string end = "<i>" + gloss + "</i></span>";
  const std::size_t last = page.find(end, begin);
  if (begin == std::string::npos || last == std::string::npos) return {};
  const std::string unit = page.substr(begin, last + end.size() - begin);
  std::string shape;
  for (std::size_t at = 0; at < unit.size();) {
    const std::size_t small = unit.find("<small>", at);
    if (small == std::string::npos) {
      shape += unit.substr(at);
      break;
    }
    shape += unit.substr(at, small - at) + "<small/>";
    at = unit.find("</small>", small) + std::string("</small>").size();
  }
  return shape;
}

// On the page a unit is one span around its words' blocks, each whole with
// its short gloss and details, the blanks between them inside; the unit's
// gloss stands after them, under them all.
TEST(Expressions, OnThePageAUnitHoldsItsWordsAndItsGlossUnderThem) {
  ExpressionsFixture f;
  EXPECT_EQ(f.run({"t.txt"}), 0);
  const std::string page = f.fs.get("t.html");
  EXPECT_EQ(unitMarkup(page, "على الرغم من", "несмотря на"),
            "<span class=x title=\"على الرغم من\">"
            "<span class=w tabindex=0><b>على</b><i>на</i><small/></span> "
            "<span class=u tabindex=0><b>الرغم</b><small/></span> "
            "<span class=w tabindex=0><b>من</b><i>из, от</i><small/></span>"
            "<i>несмотря на</i></span>");
  EXPECT_EQ(unitMarkup(page, "لا بد", "непременно"),
            "<span class=x title=\"لا بد\">"
            "<span class=w tabindex=0><b>لا</b><i>не, нет</i><small/></span> "
            "<span class=w tabindex=0><b>بد</b><i>выход</i><small/></span>"
            "<i>непременно</i></span>");
  // كتاب after the first unit, and the comma after it, are the text's own.
  EXPECT_NE(page.find("<i>несмотря на</i></span> <span class=w tabindex=0><b>كتاب</b>"), std::string::npos);
  EXPECT_EQ(page.find("class=x", page.find("<i>непременно</i>")), std::string::npos);
}

// A word the reader knows (--known) stays a word of its unit: known in the
// table beside the unit's expression, and on the page a known block, with
// no short gloss of its own, inside the unit's frame.
TEST(Expressions, AKnownWordOfAUnitStaysInItsUnit) {
  ExpressionsFixture f;
  f.fs.put("known.txt", "من\nبد\n");
  EXPECT_EQ(f.run({"--format=tsv", "--known", "known.txt", "t.txt"}), 0);
  EXPECT_EQ(f.fs.get("t.tsv"), std::string(header) +
                                   "1\tعلى\tعلى\t\tparticle\tعلى\tна\t0\tعلى الرغم من\tعلى:particle:на\n"
                                   "2\tالرغم\t\t\t\t\t\t0\tعلى الرغم من\t\n"
                                   "3\tمن\tمن\t\tparticle\tمن\tиз, от\t1\tعلى الرغم من\tمن:particle:из, от\n"
                                   "4\tكتاب\tكتاب\t\tnoun\tكتاب\tкнига\t0\t\tكتاب:noun:книга\n"
                                   "5\tلا\tلا\t\tparticle\tلا\tне, нет\t0\tلا بد\tلا:particle:не, нет\n"
                                   "6\tبد\tبد\t\tparticle\tبد\tвыход\t1\tلا بد\tبد:particle:выход\n");
  EXPECT_EQ(f.run({"--known", "known.txt", "t.txt"}), 0);
  const std::string page = f.fs.get("t.html");
  EXPECT_EQ(unitMarkup(page, "على الرغم من", "несмотря на"),
            "<span class=x title=\"على الرغم من\">"
            "<span class=w tabindex=0><b>على</b><i>на</i><small/></span> "
            "<span class=u tabindex=0><b>الرغم</b><small/></span> "
            "<span class=\"w k\" tabindex=0><b>من</b><small/></span>"
            "<i>несмотря на</i></span>");
  EXPECT_EQ(unitMarkup(page, "لا بد", "непременно"),
            "<span class=x title=\"لا بد\">"
            "<span class=w tabindex=0><b>لا</b><i>не, нет</i><small/></span> "
            "<span class=\"w k\" tabindex=0><b>بد</b><small/></span>"
            "<i>непременно</i></span>");
}

TEST(Expressions, AnotherFileOrNoneReplacesTheDataFoldersAndTheRulesOrderHasNone) {
  struct Case {
    std::vector<std::string> args;
    std::vector<std::string> units;  // the unit column of each word
  };
  const Case cases[] = {
      {{}, {"على الرغم من", "على الرغم من", "على الرغم من", "", "لا بد", "لا بد"}},
      {{"--expressions", "none"}, {"", "", "", "", "", ""}},
      {{"--expressions=other.txt"}, {"", "", "", "", "", ""}},
      // The readings in the rules' own order: the page is the rules' alone.
      {{"--order=rules"}, {"", "", "", "", "", ""}},
  };
  for (const Case& c : cases) {
    ExpressionsFixture f;
    std::vector<std::string> args = c.args;
    args.insert(args.end(), {"--format=tsv", "t.txt"});
    EXPECT_EQ(f.run(args), 0);
    std::vector<std::string> units;
    const std::string table = f.fs.get("t.tsv");
    for (std::size_t at = table.find('\n') + 1; at < table.size(); at = table.find('\n', at) + 1) {
      std::size_t field = at;
      for (int i = 0; i < 8; ++i) field = table.find('\t', field) + 1;
      units.push_back(table.substr(field, table.find('\t', field) - field));
    }
    EXPECT_EQ(units, c.units) << (c.args.empty() ? "default" : c.args[0]);
  }
  // The other file's expression is found where its words stand.
  ExpressionsFixture f;
  f.fs.put("t.txt", "كتاب لا");
  EXPECT_EQ(f.run({"--expressions", "other.txt", "t.txt"}), 0);
  EXPECT_NE(f.fs.get("t.html").find("<i>книга &lt;не&gt;</i></span>"), std::string::npos);
}

TEST(Expressions, AnExpressionsFileThatDoesNotLoadFailsTheRun) {
  struct Case {
    std::vector<std::string> args;
    std::string bytes;  // of data/expressions.txt
    std::string err;
  };
  const Case cases[] = {
      {{"--expressions", "missing.txt"}, "", "gloss: missing.txt: no such file\n"},
      {{},
       "لا بد\tلا بد\tнепременно\nلا بد من\tلا بد من\t\n",
       "gloss: data/expressions.txt:2: the gloss is empty\n"},
      {{"--expressions="},
       "",
       "gloss: option --expressions needs a value\nTry 'gloss --help' for more information.\n"},
  };
  for (const Case& c : cases) {
    ExpressionsFixture f;
    if (!c.bytes.empty()) f.fs.put("data/expressions.txt", c.bytes);
    std::vector<std::string> args = c.args;
    args.push_back("t.txt");
    const bool usage = c.err.find("Try") != std::string::npos;
    EXPECT_EQ(f.run(args), usage ? 2 : 1) << c.err;
    EXPECT_EQ(f.fs.get("<stderr>"),
              c.err + (usage ? "" : "gloss: the data in data/ does not load; no file translated\n"));
    EXPECT_FALSE(f.fs.has("t.html"));
  }
  // A data folder without the file has no units, and no complaint.
  ExpressionsFixture f;
  f.fs.remove("data/expressions.txt");
  EXPECT_EQ(f.run({"t.txt"}), 0);
  EXPECT_EQ(f.fs.get("t.html").find("class=x"), std::string::npos);
  EXPECT_EQ(f.fs.has("<stderr>") ? f.fs.get("<stderr>") : "", "");
}

}  // namespace
}  // namespace gloss
