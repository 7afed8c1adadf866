#include "gloss/page/text_flow.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/memory_file_system.hpp"

namespace gloss {
namespace {

// The markup a flow writes for a text of words ("W", each written as <w>)
// and separators (any other character, one at a time); "U[" and "]U" begin
// and end a unit of a fixed expression, written as <x> and </x>.
std::string flowOf(const std::vector<std::string>& pieces) {
  platform::MemoryFileSystem fs;
  std::unique_ptr<platform::File> file;
  EXPECT_EQ(fs.create("page", file), 0);
  platform::CheckedWriter out(std::move(file));
  {
    PageBuffer buf(out);
    TextFlow flow(buf);
    for (const std::string& p : pieces) {
      if (p == "W") {
        flow.beforeWord();
        buf.append("<w>");
      } else if (p == "U[") {
        flow.beforeUnit();
        buf.append("<x>");
      } else if (p == "]U") {
        buf.append("</x>");
        flow.endUnit();
      } else {
        flow.separator(p);
      }
    }
    flow.end();
    buf.flush();
  }
  EXPECT_TRUE(out.close().ok());
  return fs.get("page");
}

std::vector<std::string> repeated(const std::vector<std::string>& unit, int n) {
  std::vector<std::string> out;
  for (int i = 0; i < n; ++i) out.insert(out.end(), unit.begin(), unit.end());
  return out;
}

// The sections of a page: for each, how many words it holds, and whether it
// goes on a paragraph of the one before.
struct Section {
  int words = 0;
  bool goesOn = false;
};

std::vector<Section> sectionsOf(const std::string& page) {
  std::vector<Section> out;
  const std::string open = "<section class=\"t\"><p";
  for (std::size_t at = page.find(open); at != std::string::npos; at = page.find(open, at + 1)) {
    const std::size_t end = page.find("</section>", at);
    EXPECT_NE(end, std::string::npos);
    const std::string body = page.substr(at, end - at);
    Section s;
    for (std::size_t w = body.find("<w>"); w != std::string::npos; w = body.find("<w>", w + 1)) ++s.words;
    s.goesOn = body.rfind(open + " class=\"c\">", 0) == 0;
    out.push_back(s);
  }
  return out;
}

int count(const std::string& page, const std::string& what) {
  int n = 0;
  for (std::size_t at = page.find(what); at != std::string::npos; at = page.find(what, at + 1)) ++n;
  return n;
}

TEST(TextFlow, SectionsEndAtLineEndsAndPastTheLongestAtAnySeparator) {
  struct Case {
    const char* what;
    std::vector<std::string> text;
    int words;
    int mostInASection;
    int breaks;  // <br> in the page
  };
  const int n = 160000;
  const std::vector<Case> cases = {
      // One word a line: a section ends at the first line end after 200 words.
      {"a word list", repeated({"W", "\r", "\n"}, n), n, TextFlow::sectionPieces, n - n / 200},
      // Words joined by the Arabic comma: after the comma that ends 1,000 pieces.
      {"words joined by a comma", repeated({"W", "\xD8\x8C"}, n), n, TextFlow::longestSection / 2, 0},
      {"words joined by blanks", repeated({"W", " "}, n), n, TextFlow::longestSection, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string page = flowOf(c.text);
    const std::vector<Section> sections = sectionsOf(page);
    int words = 0;
    int most = 0;
    for (const Section& s : sections) {
      words += s.words;
      most = std::max(most, s.words);
    }
    EXPECT_EQ(words, c.words);
    EXPECT_EQ(most, c.mostInASection);
    EXPECT_EQ(count(page, "<br>"), c.breaks);
    EXPECT_EQ(count(page, "<section"), count(page, "</section>"));
    EXPECT_EQ(count(page, "<p"), count(page, "</p>"));
    // Every section after the first goes on the paragraph of the one before.
    for (std::size_t i = 1; i < sections.size(); ++i) EXPECT_TRUE(sections[i].goesOn) << i;
  }
}

// A unit whose words reach past the longest section stays whole in it; the
// next section begins after it.
TEST(TextFlow, NoSectionEndsInsideAUnit) {
  std::vector<std::string> text = repeated({"W", " "}, TextFlow::longestSection - 1);
  for (const char* p : {"U[", "W", " ", "W", "]U", " ", "W"}) text.emplace_back(p);
  const std::string page = flowOf(text);
  const std::vector<Section> sections = sectionsOf(page);
  ASSERT_EQ(sections.size(), 2u);
  EXPECT_EQ(sections[0].words, TextFlow::longestSection + 1);
  EXPECT_EQ(sections[1].words, 1);
  EXPECT_TRUE(sections[1].goesOn);
  const std::size_t begin = page.find("<x>");
  EXPECT_EQ(page.substr(begin, page.find("</x>") - begin), "<x><w> <w>");
}

TEST(TextFlow, AParagraphBeginsANewSectionOnceTheSectionHoldsEnough) {
  // Paragraphs of 150 words: the second ends the first section, which now
  // holds 300; the next one begins a paragraph of its own.
  std::vector<std::string> text;
  for (int p = 0; p < 4; ++p) {
    for (int w = 0; w < 150; ++w) text.insert(text.end(), {"W", " "});
    text.insert(text.end(), {"\n", "\n"});
  }
  const std::string page = flowOf(text);
  const std::vector<Section> sections = sectionsOf(page);
  ASSERT_EQ(sections.size(), 2u);
  EXPECT_EQ(sections[0].words, 300);
  EXPECT_FALSE(sections[1].goesOn);
  EXPECT_EQ(count(page, "</p>\n<p>"), 2);
}

std::vector<std::string> chars(const std::string& s) {
  std::vector<std::string> out;
  for (const char c : s) out.emplace_back(1, c);
  return out;
}

TEST(TextFlow, LeftToRightRunsAreIsolatedWithTheSignsAfterThemOutside) {
  struct Case {
    const char* what;
    std::vector<std::string> text;
    std::string body;  // between <p> and </p>
  };
  const auto join = [](std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  const std::vector<Case> cases = {
      {"an English phrase between words", join(join({"W", " "}, chars("see the page 12 (ok). ")), {"W"}),
       "<w> <span dir=ltr>see the page 12 (ok)</span>. <w>"},
      {"a bracket opened in the run and one opened before it",
       join(join({"W", " "}, chars("f(x) [y])")), {" ", "W"}), "<w> <span dir=ltr>f(x) [y]</span>) <w>"},
      {"an address", join(chars("http://a.example/x?y=1&z"), {" ", "W"}),
       "<span dir=ltr>http://a.example/x?y=1&amp;z</span> <w>"},
      {"a bracket before, and a line end", join(chars("(Smith)"), {"\n", "W"}),
       "(<span dir=ltr>Smith</span>)<br>\n<w>"},
      {"Latin with accents and Cyrillic",
       {"\xC3\xA9", "t", "\xC3\xA9", " ", "\xD0\xB4", "a"},
       "<span dir=ltr>\xC3\xA9t\xC3\xA9 \xD0\xB4"
       "a</span>"},
      {"Arabic signs and digits stay as they are",
       {"W", "\xD8\x8C", " ", "\xD9\xA3", "W"},
       "<w>\xD8\x8C \xD9\xA3<w>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string page = flowOf(c.text);
    const std::string open = "<section class=\"t\"><p>";
    ASSERT_EQ(page.rfind(open, 0), 0u) << page;
    EXPECT_EQ(page.substr(open.size(), page.size() - open.size() - std::string("</p></section>\n").size()),
              c.body);
  }
}

TEST(TextFlow, ALongLeftToRightTextIsCutAtItsBlanksAndAnEndlessRunPastItsLongest) {
  const std::string english = flowOf(repeated(chars("word "), 5000));
  const std::string endless = flowOf(repeated({"a"}, 10000));
  for (const std::string* page : {&english, &endless}) {
    EXPECT_EQ(count(*page, "<span dir=ltr>"), count(*page, "</span>"));
    EXPECT_EQ(count(*page, "<section"), count(*page, "</section>"));
  }
  // 25,000 characters, 20,000 of them letters: a section past every 1,000,
  // each ending at a blank, so every run holds whole words.
  EXPECT_EQ(count(english, "<section"), 20);
  EXPECT_EQ(count(english, "wor</span>"), 0);
  EXPECT_EQ(count(english, "<span dir=ltr>ord"), 0);
  EXPECT_EQ(count(endless, "<section"), 3);
}

}  // namespace
}  // namespace gloss
