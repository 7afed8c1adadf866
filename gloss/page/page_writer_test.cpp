#include "gloss/page/page_writer.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "gloss/analysis/readings.hpp"
#include "gloss/data/analysis_tables.hpp"
#include "gloss/data/test_data.hpp"
#include "platform/memory_file_system.hpp"

namespace gloss {
namespace {

// The example's code table and rules with a small readable dictionary: علم
// has two lines of its own vocalisation (two readings of one entry), قال is
// a verb, كتاب a noun.
struct PageFixture {
  PageFixture() {
    for (const char* name : {"arab0.r", "arab1.r", "pravila.txt"})
      fs.put(std::string("data/") + name, testing::readExample(name));
    fs.put("data/dict.txt",
           "علم\tn\tзнание\tvoc=عِلْم\n"
           "علم\tn\tфлаг\tvoc=عَلَم\n"
           "كتاب\tn\tкнига / письмо\tvoc=كِتَاب\n"
           "قال\tv\tсказать, говорить\n"
           "علم\tv\tзнать\n");
    const LoadReport report = loadTables(fs, {"data/", "data/dict.txt"}, tables);
    EXPECT_TRUE(report.diagnostics.empty()) << report.diagnostics[0].text();
    analyzer = std::make_unique<WordAnalyzer>(tables, false);
    std::unique_ptr<platform::File> f;
    EXPECT_EQ(fs.create("page.html", f), 0);
    out = std::make_unique<platform::CheckedWriter>(std::move(f));
    page = std::make_unique<PageWriter>(
        *out, tables, [](std::string_view t) { return std::string(t); }, false);
    page->begin("t");
  }

  // The tail of a word given in windows-1256 and its UTF-8 letters.
  std::string tail(const std::string& analysed, bool reversed = false) {
    const WordResult& r = analyzer->analyze(translator::Word(analysed));
    std::vector<Reading> readings;
    orderReadings(r, readings);
    // Another order of the same readings, as the ranking may give a word in
    // another context: the other entry's readings first.
    if (reversed && !readings.empty()) {
      const int first = readings.front().line->entry;
      std::stable_partition(readings.begin(), readings.end(),
                            [first](const Reading& x) { return x.line->entry != first; });
    }
    std::string t;
    page->wordTail(analysed, r, readings, reversed, false, t);
    return t;
  }

  std::string finish() {
    page->end({}, UntranslatedForms{});
    EXPECT_TRUE(out->close().ok());
    const std::string html = fs.get("page.html");
    return html.substr(html.find("<main>"), html.find("</main>") - html.find("<main>"));
  }

  platform::MemoryFileSystem fs;
  Tables tables;
  std::unique_ptr<WordAnalyzer> analyzer;
  std::unique_ptr<platform::CheckedWriter> out;
  std::unique_ptr<PageWriter> page;
};

std::size_t count(const std::string& s, const std::string& part) {
  std::size_t n = 0;
  for (std::size_t at = s.find(part); at != std::string::npos; at = s.find(part, at + 1)) ++n;
  return n;
}

const std::string kitab1256 = "\xDF\xCA\xC7\xC8";  // كتاب
const std::string ilm1256 = "\xDA\xE1\xE3";        // علم

// The details of a form stand in its first block alone: a later block of
// the same form carries its word and short gloss, and names the first's
// word only where it shows the word otherwise.
TEST(PageWriter, WritesTheDetailsOfAFormOnce) {
  PageFixture f;
  const std::string t = f.tail(kitab1256);
  f.page->word(kitab1256, "كتاب", false, true, false, t);
  f.page->separator(" ");
  f.page->word(kitab1256, "كتاب", false, true, false, t);
  f.page->separator(" ");
  f.page->word(kitab1256, "كِتابٌ", false, true, false, t);
  const std::string main = f.finish();
  EXPECT_EQ(count(main, "<small>"), 1u) << main;
  EXPECT_EQ(count(main, "<em>книга / письмо</em>"), 1u) << main;
  EXPECT_NE(main.find("<span class=w>كتاب<i>книга</i><small><b>كِتَاب</b> имя<em>книга / письмо</em>"
                      "</small></span> <span class=w>كتاب<i>книга</i></span> "
                      "<span class=w data-d=\"كتاب\">كِتابٌ<i>книга</i></span>"),
            std::string::npos)
      << main;
}

// Each reading of علم in a <dfn> of its own, the others with their short
// gloss; a later block whose first reading is another (here: the readings
// of the form taken in the other order) shows its own short gloss and
// names the place of its first among those written.
TEST(PageWriter, ABlockWhoseFirstReadingDiffersNamesItsPlace) {
  PageFixture f;
  f.page->word(ilm1256, "علم", false, true, false, f.tail(ilm1256));
  f.page->separator(" ");
  f.page->word(ilm1256, "علم", false, true, false, f.tail(ilm1256));
  f.page->separator(" ");
  f.page->word(ilm1256, "علم", false, true, false, f.tail(ilm1256, true));
  const std::string main = f.finish();
  const std::string nounFirst =
      "<small><dfn><b>عِلْم</b> имя<em>знание</em></dfn><dfn><b>عَلَم</b> имя: флаг<em>флаг</em></dfn>"
      "<dfn><b>علم</b> глаг., прош. вр., 3 л. ед. ч.: знал<em>знать</em></dfn></small>";
  const std::string verbFirst =
      "<small><dfn><b>علم</b> глаг., прош. вр., 3 л. ед. ч.<em>знать</em></dfn><dfn><b>عِلْم</b> имя: "
      "знание<em>знание</em></dfn><dfn><b>عَلَم</b> имя: флаг<em>флаг</em></dfn></small>";
  // Whichever order the engine takes, the later block in the other names
  // the place of its first reading among the three written.
  if (main.find(nounFirst) != std::string::npos) {
    EXPECT_NE(main.find("<span class=w>علم<i>знание</i>" + nounFirst +
                        "</span> <span class=w>علم"
                        "<i>знание</i></span> <span class=w data-f=2>علم<i>знал</i></span>"),
              std::string::npos)
        << main;
  } else {
    EXPECT_NE(main.find("<span class=w>علم<i>знал</i>" + verbFirst +
                        "</span> <span class=w>علم"
                        "<i>знал</i></span> <span class=w data-f=1>علم<i>знание</i></span>"),
              std::string::npos)
        << main;
  }
}

// A word cut into parts: each with its sense, the stem that is the lemma in
// bold; the class and form in words.
TEST(PageWriter, TheDetailsNameThePartsAndTheForm) {
  PageFixture f;
  const std::string faqultu = "\xDD\xDE\xE1\xCA";  // فقلت
  f.page->word(faqultu, "فقلت", false, true, false, f.tail(faqultu));
  const std::string main = f.finish();
  EXPECT_NE(main.find("<i>и сказал, говорил (я/ты)</i><small><cite>ف и; так, тогда + قل + ت я/ты</cite>"
                      "<b>قال</b> глаг., прош. вр., 1 или 2 л. ед. ч.<em>сказать, говорить</em></small>"),
            std::string::npos)
      << main;
  // No rule number, stem or tags without --debug.
  EXPECT_EQ(main.find("<code>"), std::string::npos);
}

}  // namespace
}  // namespace gloss
