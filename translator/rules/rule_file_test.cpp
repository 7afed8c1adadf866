/*
 * Runs loadRules on rule files held in memory and checks what it leaves behind: the table, the
 * console text, the waits for Enter, the listing page and the stop code. RuleRun does one load and
 * keeps all of these, so a test can look at them even after a stop. The cases cover accepted
 * files, the capacity limit, suspicious lines and a file that is not there.
 */
#include "translator/rules/rule_file.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/buffered_io.hpp"
#include "translator/format/test_files.hpp"

namespace translator {
namespace {

using testing::TestFiles;

// A rule in line order: condition, pattern, new tags, template, procedure.
struct Fields {
  std::string cond, pattern, newTags, tmpl, proc;
  friend bool operator==(const Fields&, const Fields&) = default;
};

// Lets a failed comparison print the fields readably. They stand in line order, so this text
// differs from the listing, which has the new tags second.
std::ostream& operator<<(std::ostream& os, const Fields& f) {
  return os << "/" << f.cond << "/" << f.pattern << "/" << f.newTags << "/" << f.tmpl << "/" << f.proc << "/";
}

// Starts at 1 and includes n_pravil, as the loader fills slot 1 first and never writes slot 0.
std::vector<Fields> rules(const RuleTable& t) {
  std::vector<Fields> out;
  for (int i = 1; i <= t.n_pravil; ++i) {
    const Rule& r = t.rules[i];
    out.push_back({r.condTags.str(), r.pattern.str(), r.newTags.str(), r.template_.str(), r.procedure.str()});
  }
  return out;
}

// Runs loadRules with a page held in memory, which a debug run lists the
// rules on; the page's bytes come back.
struct RuleRun {
  explicit RuleRun(const std::string& file, bool debug) {
    te.fs.put("pravila.txt", file);
    // The page is created in both modes, so without debug it exists and reads back as empty.
    platform::BufferedWriter listing(platform::createOrStop(te.fs, "page.htm", "page.htm"), "page.htm");
    // The code is -1 when loadRules returns normally, and 0 when it stops after a message.
    code = te.stopCode([&] { loadRules(te.env, "", *table, debug ? &listing : nullptr); });
    // The writer buffers, so the page must be flushed before it is read back. This also holds
    // after a stop, when the rules listed up to then are wanted.
    listing.flush();
    page = te.fs.get("page.htm");
  }
  TestFiles te;
  std::unique_ptr<RuleTable> table = std::make_unique<RuleTable>();
  int code;
  std::string page;
};

TEST(LoadRules, AcceptedFiles) {
  const std::string fourteen = "abcdefghijklmn";
  const std::string thirty(30, 'p');
  std::string two_hundred;
  for (int i = 0; i < maxRules; ++i) two_hundred.append(";c\r\n").append("a b c d .\r\n");
  struct Case {
    const char* name;
    std::string file;
    std::vector<Fields> want;
    std::string listing;  // the page's debug listing
  };
  const std::vector<Case> cases = {
      {"comments and empty lines only", ";a b c d .\r\n\r\n;\r\n", {}, ""},
      {"one-letter fields", "; first\r\ne f g h .\r\n", {{"e", "f", "g", "h", "."}}, "    1/e/g/f/h/./\r\n"},
      {"tabs, runs of blanks, leading blanks",
       " \t e\t\tf   g \t h\t.\r\n",
       {{"e", "f", "g", "h", "."}},
       "    1/e/g/f/h/./\r\n"},
      {"leading blank before ;", " ;x p n t .\r\n", {{";x", "p", "n", "t", "."}}, "    1/;x/n/p/t/./\r\n"},
      {"sixth field ignored, procedure of letters",
       "a b c d proc extra more\r\n",
       {{"a", "b", "c", "d", "proc"}},
       "    1/a/c/b/d/proc/\r\n"},
      {"fields cut to their widths",
       fourteen + " " + thirty + " " + fourteen + " " + thirty + " Procedure1234\r\n",
       {{fourteen.substr(0, 12), thirty.substr(0, 25), fourteen.substr(0, 12), thirty.substr(0, 25),
         "Procedure1"}},
       "    1/" + fourteen.substr(0, 12) + "/" + fourteen.substr(0, 12) + "/" + thirty.substr(0, 25) + "/" +
           thirty.substr(0, 25) + "/Procedure1/\r\n"},
      {"numbers count rule lines only",
       ";c\r\na b c d .\r\n\r\nA B C D Z\r\n",
       {{"a", "b", "c", "d", "."}, {"A", "B", "C", "D", "Z"}},
       "    1/a/c/b/d/./\r\n    2/A/C/B/D/Z/\r\n"},
  };
  for (const auto& c : cases) {
    // Listing must change nothing but the page: the table, the console text and the absence of
    // waits are the same in both modes.
    for (bool debug : {false, true}) {
      RuleRun r(c.file, debug);
      EXPECT_EQ(r.code, -1) << c.name;
      EXPECT_EQ(rules(*r.table), c.want) << c.name;
      EXPECT_EQ(r.page, debug ? c.listing : "") << c.name;
      EXPECT_EQ(r.te.console.output(), "n_pravil=" + std::to_string(c.want.size()) + "\r\n") << c.name;
      EXPECT_EQ(r.te.console.waits(), 0) << c.name;
    }
  }
}

TEST(LoadRules, ExactlyTwoHundredRulesLoadAndOneMoreStops) {
  std::string file;
  // The pattern of each rule is its own number, so a rule stored in the wrong slot would show.
  for (int i = 1; i <= maxRules; ++i) file.append("a ").append(std::to_string(i)).append(" c d .\r\n");
  {
    // The table is full when the last line is read, yet a comment takes no slot and so does not
    // stop the run.
    RuleRun r(file + ";end\r\n", true);
    EXPECT_EQ(r.code, -1);
    EXPECT_EQ(r.te.console.output(), "n_pravil=200\r\n");
    EXPECT_EQ(r.table->rules[200].pattern.view(), "200");
    EXPECT_NE(r.page.find("  200/a/c/200/d/./\r\n"), std::string::npos);
  }
  {
    RuleRun r(file + "a b c d .\r\n", false);
    // The 201st rule is refused before it is stored: the count stays at 200, and the full-table
    // message stands alone, without the "n_pravil=" line.
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.te.console.output(), "Prawila perepolneny: bolee 200 prawil !!!\r\n");
    EXPECT_EQ(r.te.console.waits(), 1);
    EXPECT_EQ(r.table->n_pravil, 200);
  }
}

TEST(LoadRules, SuspiciousProcedureStopsAfterTheWait) {
  struct Case {
    const char* name;
    std::string line;
  };
  const std::vector<Case> cases = {
      {"full stop and a letter", "a b c d .x"},
      {"lone hyphen", "a b c d -"},
      {"digit", "a b c d 1abc"},
      {"four fields", "a b c d"},
      {"four fields and trailing blanks", "a b c d  \t "},
      {"one field", "abc"},
      {"blanks only", "   "},
      {"high byte", "a b c d \xE0"},
  };
  for (const auto& c : cases) {
    // The bad line stands between two good rules. The first must already be on the page when the
    // run stops, and the last must never be reached.
    RuleRun r("e f g h .\r\n;c\r\n" + c.line + "\r\nx y z w .\r\n", true);
    EXPECT_EQ(r.code, 0) << c.name;
    EXPECT_EQ(r.te.console.output(), "podozr. prawilo: /" + c.line + "/ !!!\r\n") << c.name;
    EXPECT_EQ(r.te.console.waits(), 1) << c.name;
    EXPECT_EQ(r.page, "    1/e/g/f/h/./\r\n") << c.name;  // the rules before it, not the line itself
    // The rule file is closed before the stop, and just once.
    EXPECT_EQ(r.te.fs.calls(platform::FsOp::close, "pravila.txt"), 1) << c.name;
  }
}

TEST(LoadRules, MissingFile) {
  TestFiles te;
  try {
    // Calls loadRules directly rather than through RuleRun, because the fields of the thrown Stop
    // are checked here, not only its code.
    auto table = std::make_unique<RuleTable>();
    loadRules(te.env, "", *table, nullptr);
    ADD_FAILURE() << "no stop";
  } catch (const platform::Stop& s) {
    EXPECT_TRUE(s.ioFailure);
    EXPECT_EQ(s.exitCode, 2);
    EXPECT_EQ(s.fileName, "pravila.txt");
  }
}

}  // namespace
}  // namespace translator
