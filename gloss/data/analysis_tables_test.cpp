#include "gloss/data/analysis_tables.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "gloss/data/data_folder.hpp"
#include "gloss/data/readable_dictionary.hpp"
#include "gloss/data/test_data.hpp"
#include "gloss/data/translit_reader.hpp"
#include "gloss/data/word_classes.hpp"
#include "platform/memory_file_system.hpp"

namespace gloss {
namespace {

using platform::FsOp;

// The dictionary is chosen without being read, then read once, as a pipe
// can only be, and its format told from the bytes read: the readable source and the built slovarh.txt of the
// example give the same entries.
TEST(LoadTables, ReadsTheDictionaryOnceAndTellsItsFormatFromItsBytes) {
  struct Case {
    const char* file;
    DictFormat format;
  };
  std::vector<testing::Row> rows[2];
  int k = 0;
  for (const Case c :
       {Case{"slovarh-source.txt", DictFormat::readable}, Case{"slovarh.txt", DictFormat::translator}}) {
    SCOPED_TRACE(c.file);
    platform::MemoryFileSystem fs;
    for (const char* name : {"arab0.r", "arab1.r", "pravila.txt"})
      fs.put(std::string("data/") + name, testing::readExample(name));
    fs.put("dict.txt", testing::readExample(c.file));
    auto tables = std::make_unique<Tables>();
    const LoadReport report = loadTables(fs, chooseDataFiles(fs, "data", "dict.txt"), *tables);
    EXPECT_TRUE(report.ok());
    EXPECT_EQ(tables->format, c.format);
    EXPECT_EQ(fs.calls(FsOp::open, "dict.txt"), 1);
    rows[k++] = testing::rowsOf(tables->dictionary);
  }
  EXPECT_GT(rows[0].size(), 400u);
  EXPECT_EQ(rows[0], rows[1]);
}

std::vector<std::string> texts(const LoadReport& r) {
  std::vector<std::string> out;
  for (const Diagnostic& d : r.diagnostics) out.push_back(d.text());
  return out;
}

// gloss's own load of a readable dictionary takes ways of its own: the
// bytes checked once for the whole file, the headwords coded through a
// table made for the file, the short translation only as wide as gloss's
// table. The large shipped dictionary, and a file with damaged lines, load
// through it into the entries and the problems that the general reader
// gives, line by line, into a table of wider translations; and every entry
// is its headword coded and its translation transliterated one character
// at a time.
TEST(LoadTables, AReadableDictionaryLoadsAsTheGeneralReaderLoadsItLineByLine) {
  const std::string kitab = "\xD9\x83\xD8\xAA\xD8\xA7\xD8\xA8";  // كتاب
  std::string beh26;
  for (int i = 0; i < 26; ++i) beh26 += "\xD8\xA8";
  const std::string damaged = "# damaged lines among good ones\n" + kitab + "\tn\tкнига — сочинение\n" +
                              kitab + "\tn\tкнига\n" +                    // a collision
                              "kitab\tn\tкнига\n" +                       // a Latin headword
                              kitab + "\tq\tкнига\n" +                    // no such class
                              kitab + " n книга\n" +                      // blanks for tabs
                              kitab + "\tn\tкнига\trank=9\n" +            // a bad rank
                              "\xD9\x83\xD9\x80\xD8\xAA\tn\tкнига\n" +    // tatweel
                              beh26 + "\tn\tx\n" +                        // too long to look up
                              "\xD8\xA3\xD9\x86\tf\t\xE2\x80\x94 что\n";  // a dash first
  struct Case {
    const char* name;
    std::string bytes;
  };
  for (const Case& c : {Case{"the large dictionary", testing::readExample("large/slovarh-large.txt")},
                        Case{"damaged lines", damaged}}) {
    SCOPED_TRACE(c.name);
    platform::MemoryFileSystem fs;
    for (const char* name : {"arab0.r", "arab1.r", "pravila.txt"})
      fs.put(std::string("data/") + name, testing::readExample(name));
    fs.put("dict.txt", c.bytes);
    auto tables = std::make_unique<Tables>();
    const LoadReport fast = loadTables(fs, chooseDataFiles(fs, "data", "dict.txt"), *tables);
    ASSERT_EQ(tables->format, DictFormat::readable);

    constexpr translator::Capacities wide{
        .dictEntries = 40000, .rules = 500, .translationLength = 25, .dictSlots = 131072};
    auto general = std::make_unique<translator::BasicDictionary<wide>>();
    Glosses glosses;
    ClassSet classes = classesGivenBy(tables->rules);
    classes.set('x');
    const LoadReport lineByLine =
        loadReadableDictionary(fs, {"dict.txt"}, tables->codeTable, classes, *general, glosses);

    EXPECT_EQ(texts(fast), texts(lineByLine));
    if (c.bytes == damaged) {
      // The six damaged lines and the collision.
      EXPECT_EQ(fast.count(Problem::collision), 1);
      EXPECT_EQ(fast.count(Problem::damaged), 6);
      EXPECT_EQ(fast.diagnostics.size(), 7u);
    }
    ASSERT_EQ(tables->dictionary.n_slov, general->n_slov);
    ASSERT_GT(tables->dictionary.n_slov, 0);
    for (int p = 1; p <= general->n_slov; ++p) {
      const auto& mine = tables->dictionary.entries[p];
      const Gloss& g = tables->gloss(p);
      ASSERT_EQ(mine.key.word.view(), general->entries[p].key.word.view()) << p;
      ASSERT_EQ(mine.key.tags.view(), general->entries[p].key.tags.view()) << p;
      ASSERT_EQ(tables->dictionary.sourceOrder[p], general->sourceOrder[p]) << p;
      translator::DictKey coded;
      std::string reason;
      ASSERT_TRUE(codeReadableHeadword(g.headword, tables->codeTable, coded, reason)) << g.headword;
      EXPECT_EQ(mine.key.word.view(), coded.word.view()) << g.headword;
      const std::string translit = translitFromCyrillic(g.translation);
      EXPECT_EQ(mine.translation.view(), translit.substr(0, 1)) << g.translation;
      EXPECT_EQ(general->entries[p].translation.view(), translit.substr(0, 25)) << g.translation;
      EXPECT_EQ(g.translation, glosses[static_cast<std::size_t>(general->sourceOrder[p])].translation);
    }
  }
}

}  // namespace
}  // namespace gloss
