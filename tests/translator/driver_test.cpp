// The command line, the early stops and the same-file refusal of whole runs.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "tests/translator/translator_e2e.hpp"

namespace {

using namespace translator_e2e;

// Sets up the smallest data the program runs through: one dictionary entry, a rule file that loads
// as no rules (n_pravil=0), and a one-letter input that the code table turns into the entry's
// word. Call it first; tests then overwrite or remove single files.
void putData(const harness::Sandbox& box) {
  putCodeTable(box);
  box.write("slovarh.txt", "\xA0 x one\r\n");
  box.write("pravila.txt", ";\r\n");
  box.write("in.txt", "\xC7 \r\n");
}

TEST(TranslatorDriver, WrongArgumentCountWritesOnlyTheUsageLine) {
  for (const std::vector<std::string>& args :
       std::vector<std::vector<std::string>>{{}, {"in.txt"}, {"in.txt", "out.htm", "/otlad", "more"}}) {
    harness::Sandbox box;
    putData(box);
    // Taken after putData, so a difference can come only from the run. With two or more names
    // given, a page created before the count check would show up here.
    const auto before = box.files();
    const auto r = box.run(program, args);
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out, "Obr.: progr infile outfile [/otlad].\r\n");
    EXPECT_EQ(box.files(), before);
  }
}

TEST(TranslatorDriver, FailuresAndStopsWriteNoRunLog) {
  struct Case {
    const char* name;
    std::string removed;  // data file taken away, "" for none
    // File to overwrite and its new content; "" as the file name leaves the data as putData wrote
    // it.
    std::string replaced, content;
    std::vector<std::string> args;
    std::string out;
    int exitCode;
  };
  // Console text once the dictionary is loaded but before the rules are accepted. A case that
  // starts with it stopped at pravila.txt; one that starts with loaderLines(1, 0) got past the
  // rules too.
  const std::string dictLines = "n_slov=1\r\nOtsortir. slovarh.\r\nProwerili nesowpadenie slow.\r\n";
  // The expected console shows how far the run got. A missing file gives exit code 2. /dev/full
  // opens but fails on writing, so the progress line "1" comes before error 101. The marker and
  // rule stops print their message and still exit with 0.
  const std::vector<Case> cases = {
      {"arab0.r missing", "arab0.r", "", "", {"in.txt", "out.htm"}, "Runtime error 2: arab0.r\r\n", 2},
      {"slovarh.txt missing",
       "slovarh.txt",
       "",
       "",
       {"in.txt", "out.htm"},
       "Runtime error 2: slovarh.txt\r\n",
       2},
      {"pravila.txt missing",
       "pravila.txt",
       "",
       "",
       {"in.txt", "out.htm"},
       dictLines + "Runtime error 2: pravila.txt\r\n",
       2},
      {"input missing",
       "",
       "",
       "",
       {"none.txt", "out.htm"},
       loaderLines(1, 0) + "Runtime error 2: none.txt\r\n",
       2},
      {"page on a full disk",
       "",
       "",
       "",
       {"in.txt", "/dev/full"},
       loaderLines(1, 0) + "1\r\nRuntime error 101: /dev/full\r\n",
       101},
      {"code table marker as the last line",
       "",
       "arab0.r",
       "head\r\n^$^\r\n",
       {"in.txt", "out.htm"},
       "!!!\r\n",
       0},
      {"suspicious rule",
       "",
       "pravila.txt",
       "a b c d 9\r\n",
       {"in.txt", "out.htm"},
       dictLines + "podozr. prawilo: /a b c d 9/ !!!\r\n",
       0},
  };
  for (const auto& c : cases) {
    harness::Sandbox box;
    putData(box);
    // Planted so that a run which creates, empties or rewrites the log is caught by the last check
    // of the loop.
    box.write("protokol.txt", "older log");
    if (!c.removed.empty()) ::unlink(box.path(c.removed).c_str());
    if (!c.replaced.empty()) box.write(c.replaced, c.content);
    // Standard input is at its end at once: a wait for Enter must not hang.
    const auto r = box.run(program, c.args, "", 20);
    EXPECT_FALSE(r.timedOut) << c.name;
    EXPECT_EQ(r.exitCode, c.exitCode) << c.name;
    EXPECT_EQ(r.out, c.out) << c.name;
    EXPECT_EQ(box.read("protokol.txt"), "older log") << c.name;
  }
}

TEST(TranslatorDriver, LoaderStopWaitsForEnter) {
  harness::Sandbox box;
  putData(box);
  // Two entries share word and class but differ in translation, so the loader shows both and
  // stops. The "\r\n" on standard input answers it, and the run goes on through the rules and the
  // page to the log.
  box.write("slovarh.txt", "k n one\r\nk n two\r\n");
  const auto r = box.run(program, {"in.txt", "out.htm"}, "\r\n");
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(
      r.out,
      "n_slov=2\r\nOtsortir. slovarh.\r\nk n......... one\r\nk n......... two\r\n"
      "W dann. wersii treb. ob'ed. w odnu statx; !\r\nProwerili nesowpadenie slow.\r\nn_pravil=0\r\n1\r\n");
  EXPECT_TRUE(box.exists("protokol.txt"));
}

TEST(TranslatorDriver, PageThatIsAnInputOrDataFileIsRefused) {
  struct Case {
    const char* name;
    std::string page;
    std::string linkedTo;  // made a hard link to this file first, "" for none
  };
  const std::vector<Case> cases = {
      {"the input", "in.txt", ""},
      {"the input through another path", "sub/../in.txt", ""},
      {"a hard link to the input", "page.htm", "in.txt"},
      {"arab0.r", "arab0.r", ""},
      {"a hard link to arab1.r", "page.htm", "arab1.r"},
      {"slovarh.txt through another path", "./slovarh.txt", ""},
      {"a hard link to pravila.txt", "page.htm", "pravila.txt"},
  };
  for (const auto& c : cases) {
    harness::Sandbox box;
    putData(box);
    // The folder must exist, or the system could not resolve "sub/../in.txt".
    box.mkdir("sub");
    if (!c.linkedTo.empty()) {
      // Without the link, page.htm would be an ordinary new file and the refusal would fail for
      // the wrong reason. Comparing path strings could not detect this case.
      ASSERT_EQ(::link(box.path(c.linkedTo).c_str(), box.path(c.page).c_str()), 0) << c.name;
    }
    // Includes the link made above. Equal listings afterwards mean the page was refused before
    // anything was written, with no run log either.
    const auto before = box.files();
    const auto r = box.run(program, {"in.txt", c.page});
    EXPECT_EQ(r.exitCode, 0) << c.name;
    EXPECT_EQ(r.out, "Whodnoj i wyhodnoj fajl odin !!!\r\n") << c.name;
    EXPECT_EQ(box.files(), before) << c.name;
  }
}

TEST(TranslatorDriver, AnyThirdArgumentIsDebugMode) {
  // The empty string counts as well: the presence of a third argument decides, not its value.
  for (const std::string third : {"/otlad", "x", ""}) {
    harness::Sandbox box;
    putData(box);
    const auto r = box.run(program, {"in.txt", "out.htm", third});
    EXPECT_EQ(r.exitCode, 0) << third;
    EXPECT_EQ(box.read("out.htm"), header + "\xC7 / a /\r\n -+++-   0 a x......... one\r\n \r\n") << third;
  }
  harness::Sandbox box;
  putData(box);
  // A found word gives the same page in both modes when there are no rules. This letter has no
  // entry, so the "-----" line appears in debug mode alone and tells the modes apart.
  box.write("in.txt", "\xC8");
  box.run(program, {"in.txt", "out.htm", "d"});
  EXPECT_EQ(box.read("out.htm"), header + "\xC8 / b /\r\n -----   0 b x.........\r\n");
  // Same folder as the debug run, so the shorter page also shows that the old one is replaced, not
  // added to.
  box.run(program, {"in.txt", "out.htm"});
  EXPECT_EQ(box.read("out.htm"), header + "\xC8 / b /\r\n");
}

}  // namespace
