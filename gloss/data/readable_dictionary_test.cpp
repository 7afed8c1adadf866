#include "gloss/data/readable_dictionary.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "gloss/data/test_data.hpp"
#include "gloss/data/translator_formats.hpp"
#include "platform/memory_file_system.hpp"
#include "translator/dictionary/dictionary.hpp"
#include "translator/dictionary/lookup.hpp"
#include "translator/format/test_files.hpp"

namespace gloss {
namespace {

using testing::Row;
using testing::rowsOf;

translator::CodeTable exampleCodeTable() {
  translator::CodeTable table{};
  LoadReport report;
  readCodeTable("arab0.r", testing::readExample("arab0.r"), "arab1.r", testing::readExample("arab1.r"), table,
                report);
  EXPECT_TRUE(report.ok());
  return table;
}

ClassSet classes(const std::string& letters) {
  ClassSet s;
  for (const char c : letters) s.set(static_cast<unsigned char>(c));
  return s;
}

struct Loaded {
  std::unique_ptr<translator::Dictionary> d = std::make_unique<translator::Dictionary>();
  Glosses glosses;
  LoadReport report;
};

Loaded load(const std::string& bytes, const translator::CodeTable& table,
            const ClassSet& known = classes("fnpv")) {
  platform::MemoryFileSystem fs;
  fs.put("dict.txt", bytes);
  Loaded l;
  l.report = loadReadableDictionary(fs, {"dict.txt"}, table, known, *l.d, l.glosses);
  return l;
}

std::vector<std::string> texts(const LoadReport& r) {
  std::vector<std::string> out;
  for (const Diagnostic& d : r.diagnostics) out.push_back(d.text());
  return out;
}

// The working-alphabet bytes of the example code table (see its README):
// alef a0, beh a1, teh e2, kaf aa, lam ab, noon ad.
TEST(ReadableDictionary, GoodLinesBecomeEntriesWithTheirWholeTranslationBeside) {
  const std::string longRussian = "книга, сочинение / письмо, послание / Писание";
  const Loaded l = load(
      "\xEF\xBB\xBF# a comment line, Кириллица allowed\r\n"
      "\xD9\x83\xD8\xAA\xD8\xA7\xD8\xA8\tn\t" +
          longRussian +
          "\r\n"  // كتاب
          "\r\n"
          "   \t\n"
          "\xD8\xA3\xD9\x86\tf\tчто\n"                   // أن: alef with hamza folds into alef
          "\xD9\xB1\xD9\x84\xD9\x84\xD9\x87\tn\tБог\n",  // ٱلله: alef wasla is alef
      exampleCodeTable());
  EXPECT_TRUE(l.report.diagnostics.empty()) << ::testing::PrintToString(texts(l.report));
  EXPECT_EQ(rowsOf(*l.d), (std::vector<Row>{
                              {"\xA0\xAB\xAB\xE5", "n.........", "Bog", 3},
                              {"\xA0\xAD", "f.........", "`to", 2},
                              {"\xAA\xE2\xA0\xA1", "n.........", "kniga, so`inenie / pisxmo", 1},
                          }));
  ASSERT_EQ(l.glosses.size(), 4u);
  EXPECT_EQ(fullTranslation(*l.d, l.glosses, 3), longRussian);
  EXPECT_EQ(l.glosses[1].line, 2);
  EXPECT_EQ(l.glosses[2].line, 5);
  EXPECT_EQ(l.glosses[3].line, 6);
  EXPECT_EQ(l.glosses[3].file, "dict.txt");
}

TEST(ReadableDictionary, EachDamagedLineIsReportedWithItsLineAndLeftOut) {
  struct Case {
    const char* what;
    std::string line;
    std::string want;
  };
  const std::string kitab = "\xD9\x83\xD8\xAA\xD8\xA7\xD8\xA8";
  const std::vector<Case> cases = {
      {"two fields", kitab + "\tn",
       "dict.txt:2: an entry is arabic<TAB>class<TAB>Russian; the line has 2 fields"},
      {"four fields", kitab + "\tn\tкнига\tлишнее",
       "dict.txt:2: an entry is arabic<TAB>class<TAB>Russian; the line has 4 fields"},
      {"blanks for tabs", kitab + " n книга",
       "dict.txt:2: an entry is arabic<TAB>class<TAB>Russian; the line has 1 field"},
      {"bad UTF-8", kitab + "\tn\tкни\xFFга", "dict.txt:2: not valid UTF-8 (byte 18)"},
      {"bad UTF-8 in a comment", "# \xC3", "dict.txt:2: not valid UTF-8 (byte 3)"},
      {"a Latin letter", "kitab\tn\tкнига",
       "dict.txt:2: 'k' (U+006B) in the headword is not an Arabic letter"},
      {"a diacritic", "\xD9\x83\xD9\x8E\xD8\xAA\tn\tкнига",
       "dict.txt:2: '\xD9\x8E' (U+064E) in the headword is not an Arabic letter"},
      {"tatweel", "\xD9\x83\xD9\x80\xD8\xAA\tn\tкнига",
       "dict.txt:2: '\xD9\x80' (U+0640) in the headword is not an Arabic letter"},
      {"empty headword", "\tn\tкнига", "dict.txt:2: the headword is empty"},
      {"26 letters",
       std::string() +
           [] {
             std::string s;
             for (int i = 0; i < 26; ++i) s += "\xD8\xA8";
             return s;
           }() +
           "\tn\tб",
       "dict.txt:2: the headword has 26 letters; at most 25 can be looked up"},
      {"an unknown class", kitab + "\tq\tкнига", "dict.txt:2: class 'q' is none the rules give (fnpv)"},
      {"a class of two letters", kitab + "\tnv\tкнига",
       "dict.txt:2: class 'nv' is none the rules give (fnpv)"},
      {"empty translation", kitab + "\tn\t", "dict.txt:2: the translation is empty"},
      {"blank after the translation", kitab + "\tn\tкнига ", "dict.txt:2: blanks around the translation"},
  };
  const translator::CodeTable table = exampleCodeTable();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Loaded l = load("\xD8\xA8\tp\tс\n" + c.line + "\n\xD9\x84\tp\tдля\n", table);
    EXPECT_EQ(texts(l.report), (std::vector<std::string>{c.want}));
    EXPECT_FALSE(l.report.ok());
    EXPECT_EQ(l.d->n_slov, 2);
  }
}

TEST(ReadableDictionary, ALetterTheCodeTableLeavesOutsideTheWorkingAlphabetIsDamage) {
  translator::CodeTable identity{};
  for (std::size_t b = 0; b < identity.size(); ++b) identity[b] = static_cast<unsigned char>(b);
  const Loaded l = load("\xD9\x83\xD8\xAA\tn\tкит\n", identity);
  EXPECT_EQ(texts(l.report),
            (std::vector<std::string>{"dict.txt:1: '\xD9\x83' (U+0643) has no letter in the code table"}));
  EXPECT_EQ(l.d->n_slov, 0);
}

TEST(ReadableDictionary, EntriesThatFoldTogetherAreACollisionNamingTheOneFound) {
  // أن, إن and ان are one headword after folding; "a" sorts before them. The
  // exchange sort moves the first of them behind the second (a comes third),
  // so line 2 is the entry found.
  const Loaded l = load(
      "\xD8\xA3\xD9\x86\tf\tчто\n"   // أن
      "\xD8\xA5\xD9\x86\tf\tесли\n"  // إن
      "\xD8\xA7\tf\tа\n"             // ا
      "\xD8\xA7\xD9\x86\tn\tимя\n",  // ان, another class: no collision
      exampleCodeTable());
  EXPECT_TRUE(l.report.ok());
  EXPECT_EQ(texts(l.report),
            (std::vector<std::string>{
                "dict.txt:1: warning: \xD8\xA3\xD9\x86 (an) with class f is also the entry of "
                "dict.txt:2, the one the lookup finds; this one is never found"}));
  translator::DictKey key;
  key.word = "\xA0\xAD";
  key.tags = "f.........";
  const int p = translator::findEntry(*l.d, key);
  ASSERT_NE(p, 0);
  EXPECT_EQ(fullTranslation(*l.d, l.glosses, p), "если");
}

TEST(ReadableDictionary, LinesPastTheCapacityAreLeftOutWithOneError) {
  constexpr translator::Capacities small{
      .dictEntries = 2, .rules = 1, .translationLength = 25, .dictSlots = 8};
  platform::MemoryFileSystem fs;
  fs.put("a.txt", "\xD8\xA8\tp\tс\n# c\n\xD9\x84\tp\tдля\n");
  fs.put("b.txt", "\xD9\x83\tp\tкак\n\xD9\x84\tf\tдля\n");
  translator::BasicDictionary<small> d;
  Glosses glosses;
  const LoadReport r = loadReadableDictionary(fs, {"a.txt", "missing.txt", "b.txt"}, exampleCodeTable(),
                                              classes("fp"), d, glosses);
  EXPECT_EQ(texts(r), (std::vector<std::string>{
                          "missing.txt: no such file",
                          "b.txt:1: more than 2 entries, the table's capacity; 2 left out",
                      }));
  EXPECT_EQ(d.n_slov, 2);
}

// The source of the example dictionary loads into the very table the
// translator loads from slovarh.txt, which the data builder made from it.
TEST(ReadableDictionary, TheExampleSourceLoadsAsTheTranslatorLoadsItsBuiltFile) {
  auto rules = std::make_unique<translator::RuleTable>();
  LoadReport ruleReport;
  readRules("pravila.txt", testing::readExample("pravila.txt"), *rules, ruleReport);
  ASSERT_TRUE(ruleReport.ok());
  const Loaded mine =
      load(testing::readExample("slovarh-source.txt"), exampleCodeTable(), classesGivenBy(*rules));
  EXPECT_TRUE(mine.report.diagnostics.empty()) << ::testing::PrintToString(texts(mine.report));

  translator::testing::TestFiles te;
  te.fs.put("slovarh.txt", testing::readExample("slovarh.txt"));
  auto theirs = std::make_unique<translator::Dictionary>();
  ASSERT_EQ(te.stopCode([&] { translator::loadDictionary(te.env, "", *theirs); }), -1);
  ASSERT_GT(theirs->n_slov, 400);
  EXPECT_EQ(rowsOf(*mine.d), rowsOf(*theirs));
}

}  // namespace
}  // namespace gloss
