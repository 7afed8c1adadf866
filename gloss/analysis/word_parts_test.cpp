#include "gloss/analysis/word_parts.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "gloss/analysis/word_analyzer.hpp"
#include "gloss/data/data_folder.hpp"
#include "gloss/data/test_data.hpp"
#include "gloss/text/utf8.hpp"
#include "gloss/text/windows1256.hpp"
#include "platform/memory_file_system.hpp"
#include "translator/word_key.hpp"

namespace gloss {
namespace {

std::string windows1256(std::string_view utf8) {
  std::string out;
  Utf8Decoder decoder;
  decoder.feed(utf8, [&](char32_t c, std::string_view) { appendWindows1256(c, out); });
  return out;
}

// The shipped rules and large dictionary.
std::unique_ptr<Tables> shippedTables() {
  platform::MemoryFileSystem fs;
  for (const char* name : {"arab0.r", "arab1.r", "pravila.txt"})
    fs.put(std::string("data/") + name, testing::readExample(name));
  fs.put("dict.txt", testing::readExample("large/slovarh-large.txt"));
  auto tables = std::make_unique<Tables>();
  EXPECT_TRUE(loadTables(fs, chooseDataFiles(fs, "data", "dict.txt"), *tables).ok());
  return tables;
}

std::string kindsOf(const std::vector<Part>& parts) {
  static const char* const names[] = {"conj", "prep", "fut", "art",   "pre", "stem",
                                      "end",  "num",  "fem", "nisba", "pron"};
  std::string s;
  for (const Part& p : parts) {
    if (!s.empty()) s += ' ';
    s += names[static_cast<int>(p.kind)];
  }
  return s;
}

// Each word cut as the reading of the named entry cuts it, the letters as the
// text has them (the stem keeps its own spelling: قل of قال, مدرست of مدرسة).
TEST(WordParts, TheReadingOfAnEntryCutsTheWordIntoItsAffixesAndStem) {
  struct Case {
    const char* word;
    const char* headword;
    const char* parts;
    const char* kinds;
  };
  const std::vector<Case> cases = {
      {"فقلت", "قال", "ف+قل+ت", "conj stem end"},
      {"بيده", "يد", "ب+يد+ه", "prep stem pron"},
      {"الدول", "دول", "ال+دول", "art stem"},
      {"وكتبوا", "كتب", "و+كتب+وا", "conj stem end"},
      {"سيكتب", "كتب", "س+ي+كتب", "fut pre stem"},
      {"يقولون", "قال", "ي+قول+ون", "pre stem end"},
      {"مدرستها", "مدرسة", "مدرست+ها", "stem pron"},
      {"السيارات", "سيارة", "ال+سيار+ات", "art stem num"},
      {"العربية", "عربي", "ال+عربي+ة", "art stem fem"},
      {"رأيت", "رأى", "رأي+ت", "stem end"},
      {"للبيت", "بيت", "لل+بيت", "prep stem"},
      {"كتاب", "كتاب", "كتاب", "stem"},
      // A ten read in its -una form: the ending the text has is the cut.
      {"عشرين", "عشرون", "عشر+ين", "stem num"},
      {"لها", "ل", "ل+ها", "stem pron"},
  };
  const auto tables = shippedTables();
  WordAnalyzer analyzer(*tables, false);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.word);
    const std::string word = windows1256(c.word);
    const WordResult& result = analyzer.analyze(translator::Word(word));
    const FormLine* reading = nullptr;
    for (const FormLine& l : result.lines) {
      if (l.readings != nullptr && l.readings->headword == c.headword) reading = &l;
    }
    ASSERT_NE(reading, nullptr) << "no reading " << c.headword;
    const std::vector<Part> parts = partsOf(word, result.chainOf(*reading), RuleCuts(*tables));
    EXPECT_EQ(partsText(parts), c.parts);
    EXPECT_EQ(kindsOf(parts), c.kinds);
  }
}

// A chain that does not belong to the word, or names no rule, leaves it whole
// rather than cutting past its ends.
TEST(WordParts, AChainThatDoesNotFitLeavesTheWordWhole) {
  const auto tables = shippedTables();
  const std::string word = windows1256("بيت");
  const int noRule = tables->rules.n_pravil + 1;
  for (const std::vector<int>& chain :
       {std::vector<int>{noRule}, std::vector<int>{0}, std::vector<int>{-3}}) {
    const std::vector<Part> parts = partsOf(word, chain, RuleCuts(*tables));
    EXPECT_EQ(partsText(parts), "بيت");
  }
  // Every rule applied to a one-letter word cuts at most that letter.
  for (int r = 1; r <= tables->rules.n_pravil; ++r) {
    const std::vector<int> chain(5, r);
    const std::vector<Part> parts = partsOf(windows1256("ب"), chain, RuleCuts(*tables));
    EXPECT_EQ(partsText(parts), "ب") << r;
  }
  EXPECT_EQ(partsText(partsOf("", {}, RuleCuts(*tables))), "");
}

}  // namespace
}  // namespace gloss
