/*
 * Tests the reading of expressions at two levels. The line tests give single lines to
 * parseExpressionLine and compare the parsed fields or the exact reason for refusal. The file
 * tests put whole files into a memory file system, run loadExpressions and check both the
 * diagnostics and the list's keys and index. All use the code table read from the example files,
 * and expected letters are coded with the same function as the parser's.
 */
#include "gloss/data/expression_list.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gloss/data/readable_dictionary.hpp"
#include "gloss/data/test_data.hpp"
#include "gloss/data/translator_formats.hpp"
#include "platform/memory_file_system.hpp"

namespace gloss {
namespace {

translator::CodeTable exampleCodeTable() {
  // The helper returns a value, so it must use EXPECT: a fatal ASSERT works only in functions
  // returning void. A table that fails to load is reported, and the calling test goes on.
  translator::CodeTable table{};
  LoadReport report;
  readCodeTable("arab0.r", testing::readExample("arab0.r"), "arab1.r", testing::readExample("arab1.r"), table,
                report);
  EXPECT_TRUE(report.ok());
  return table;
}

// Letters in the working alphabet, as a headword of the dictionary codes them.
std::string coded(const std::string& arabic, const translator::CodeTable& table) {
  // Expected values are computed from the Arabic, so the tests don't depend on the bytes the table
  // assigns. They do depend on codeReadableHeadword, so a mistake there would change both sides
  // alike.
  translator::DictKey key;
  std::string reason;
  EXPECT_TRUE(codeReadableHeadword(arabic, table, key, reason)) << arabic << ": " << reason;
  return std::string(key.word.view());
}

constexpr std::uint8_t conjunctions = proclitic::wa | proclitic::fa;

TEST(ExpressionLine, ReadsTheWrittenFormTheItemsAndTheGloss) {
  const translator::CodeTable table = exampleCodeTable();
  struct Item {
    std::string letters;
    std::uint8_t proclitics;
    bool written;
  };
  struct Case {
    std::string line;
    std::string written;
    std::vector<Item> items;
    std::string gloss;
  };
  // In the second line the first item gets 1 | 2 from the conjunctions, 4 from ب and 32 from ال,
  // 39 in all, while its second item stays at 0. The last line ends in a carriage return that must
  // not show up in the gloss.
  const Case cases[] = {
      // The first item takes a conjunction besides what it lists.
      {"لا بد\tلا بد\tнепременно, обязательно",
       "لا بد",
       {{"لا", conjunctions, false}, {"بد", 0, false}},
       "непременно, обязательно"},
      {"بالنسبة إلى\tب+ال+نسبة إلى\tчто касается",
       "بالنسبة إلى",
       {{"نسبة", conjunctions | proclitic::bi | proclitic::al, false}, {"إلى", 0, false}},
       "что касается"},
      // لل is ل and the article; a later item has only what it lists.
      {"الحمد لله\tال+حمد لل+الله\tхвала Аллаху",
       "الحمد لله",
       {{"حمد", conjunctions | proclitic::al, false}, {"الله", proclitic::li | proclitic::al, false}},
       "хвала Аллаху"},
      // "=": the word as written, which takes nothing before it.
      {"على الرغم من\tعلى =الرغم من\tнесмотря на",
       "على الرغم من",
       {{"على", conjunctions, false}, {"الرغم", 0, true}, {"من", 0, false}},
       "несмотря на"},
      {"ﷺ\t=ﷺ\tда благословит его Аллах и приветствует",
       "ﷺ",
       {{"ﷺ", 0, true}},
       "да благословит его Аллах и приветствует"},
      {"ما زال\tما زال\tвсё ещё — «до сих пор» (1)\r",
       "ما زال",
       {{"ما", conjunctions, false}, {"زال", 0, false}},
       "всё ещё — «до сих пор» (1)"},
  };
  for (const Case& c : cases) {
    ParsedExpression e;
    std::string reason;
    // Fatal, because the checks below read a result that is filled completely only on success.
    ASSERT_EQ(parseExpressionLine(c.line, table, e, reason), LineVerdict::expression)
        << c.line << ": " << reason;
    EXPECT_EQ(e.written, c.written);
    EXPECT_EQ(e.gloss, c.gloss);
    // The sizes must agree before the loop indexes both lists by the same i.
    ASSERT_EQ(e.items.size(), c.items.size()) << c.line;
    for (std::size_t i = 0; i < c.items.size(); ++i) {
      EXPECT_EQ(e.items[i].letters, c.items[i].letters) << c.line;
      EXPECT_EQ(e.items[i].coded, coded(c.items[i].letters, table)) << c.line;
      EXPECT_EQ(e.items[i].proclitics, c.items[i].proclitics) << c.line << " item " << i;
      EXPECT_EQ(e.items[i].written, c.items[i].written) << c.line << " item " << i;
    }
  }
  // The ligature is coded as the letters of its words, as the text folds it.
  ParsedExpression e;
  std::string reason;
  // One character as written has to give the same code as fifteen separate letters, or the form
  // would not match text folded that way.
  ASSERT_EQ(parseExpressionLine("ﷺ\t=ﷺ\tда", table, e, reason), LineVerdict::expression);
  EXPECT_EQ(e.items[0].coded, coded("صلىاللهعليهوسلم", table));
}

TEST(ExpressionLine, SkipsCommentsAndBlankLinesAndTellsWhatIsWrongWithADamagedOne) {
  const translator::CodeTable table = exampleCodeTable();
  // The third line would be a valid expression but for its "#", and the last is blank only once
  // its carriage return is gone.
  for (const std::string line : {"", "   \t", "# لا بد\tلا بد\tнепременно", "  # комментарий", "\r"}) {
    ParsedExpression e;
    std::string reason;
    EXPECT_EQ(parseExpressionLine(line, table, e, reason), LineVerdict::skip) << line;
  }
  // One letter more than the 25 a headword may have, so the refusal comes from the coding and not
  // from the letter check.
  std::string twentySix;
  for (int i = 0; i < 26; ++i) twentySix += "ب";
  struct Case {
    std::string line;
    std::string reason;
  };
  // The reasons are compared in full, so rewording a message in the parser means changing it here.
  // They also fix the singular and plural forms, and that the first wrong character is named: "la
  // bd" reports l and "(must)" reports m.
  const Case cases[] = {
      {"لا بد\tلا بد", "a line is the expression<TAB>its items<TAB>its gloss, not 2 fields"},
      {"لا بد", "a line is the expression<TAB>its items<TAB>its gloss, not 1 field"},
      {"لا بد\tلا بد\tнепременно\tещё", "a line is the expression<TAB>its items<TAB>its gloss, not 4 fields"},
      {"لا  بد\tلا بد\tнепременно", "the words of the expression 'لا  بد' are not one blank apart"},
      {" لا بد\tلا بد\tнепременно", "the words of the expression ' لا بد' are not one blank apart"},
      {"\tلا\tнепременно", "the expression is empty"},
      {"لا\t\tнепременно", "the items are empty"},
      {"لا بد\tلا بد \tнепременно", "the items 'لا بد ' are not one blank apart"},
      {"la bd\tلا بد\tнепременно", "'l' (U+006C) in the expression is not an Arabic letter"},
      {"لا بـد\tلا بد\tнепременно", "'ـ' (U+0640) in the expression is not an Arabic letter"},
      {"لا بد\tلا\tнепременно", "1 item for 2 words of the expression"},
      {"لا\tلا بد\tнепременно", "2 items for 1 word of the expression"},
      {"لا بد\tلا ت+بد\tнепременно", "'ت' in the item 'ت+بد' is no proclitic (و, ف, ب, ل, ك, لل, ال, س)"},
      {"لا بد\tلا +بد\tнепременно", "an empty part in the item '+بد'"},
      {"لا بد\tلا ال+\tнепременно", "the item 'ال+' has no letters"},
      {"لا بد\tلا =\tнепременно", "the item '=' has no letters"},
      {"لا بد\tلا =ب+د\tнепременно", "the item '=ب+د' is a form as written and takes no proclitics"},
      {"لا بد\tلا ب5\tнепременно", "'5' (U+0035) in the item 'ب5' is not an Arabic letter"},
      {"لا بد\tلا " + twentySix + "\tнепременно",
       "the item '" + twentySix + "': the headword has 26 letters; at most 25 can be looked up"},
      {"ا ب ت ث ج ح خ د ذ\tا ب ت ث ج ح خ د ذ\tслова", "the expression has 9 words; at most 8"},
      {"لا بد\tلا بد\t", "the gloss is empty"},
      {"لا بد\tلا بد\t непременно", "blanks around the gloss"},
      {"لا بد\tلا بد\tнепременно ", "blanks around the gloss"},
      {"لا بد\tلا بد\t1, 2", "the gloss has no Cyrillic letter"},
      {"لا بد\tلا بد\tнепременно (must)", "'m' (U+006D) in the gloss is not Cyrillic"},
      {"لا بد\tلا بد\tнепременно لا", "'ل' (U+0644) in the gloss is not Cyrillic"},
  };
  for (const Case& c : cases) {
    // Each case needs its own empty reason, since the parser doesn't clear it.
    ParsedExpression e;
    std::string reason;
    EXPECT_EQ(parseExpressionLine(c.line, table, e, reason), LineVerdict::damaged) << c.line;
    EXPECT_EQ(reason, c.reason) << c.line;
  }
}

std::vector<std::string> texts(const LoadReport& r) {
  std::vector<std::string> out;
  for (const Diagnostic& d : r.diagnostics) out.push_back(d.text());
  return out;
}

TEST(ExpressionFile, KeepsTheFirstOfTheSameItemsOrWrittenFormAndReportsEachBadLine) {
  const translator::CodeTable table = exampleCodeTable();
  platform::MemoryFileSystem fs;
  fs.put("exp.txt",
         "\xEF\xBB\xBF# выражения\n"
         "لا بد\tلا بد\tнепременно\r\n"
         "لا بد من\tلا بد من\tнеобходимо\n"
         "ولا بد\tلا بد\tнепременно\n"   // the items of line 2
         "لا بد\tلا =بد\tнепременно\n"   // the written form of line 2
         "لا \xFF\tلا بد\tнепременно\n"  // not UTF-8
         "في حين\tفي حين\tin\n"
         "\n"
         "في حين\tفي حين\tв то время как");  // no line end at the end
  ExpressionList list;
  const LoadReport r = loadExpressions(fs, "exp.txt", table, list);
  EXPECT_EQ(texts(r), (std::vector<std::string>{
                          "exp.txt:4: warning: the same items as line 2; only the first is used",
                          "exp.txt:5: warning: the same expression as line 2; only the first is used",
                          "exp.txt:6: the line is not valid UTF-8",
                          "exp.txt:7: 'i' (U+0069) in the gloss is not Cyrillic",
                      }));
  ASSERT_EQ(list.expressions().size(), 3u);
  EXPECT_EQ(list.expressions()[0].written, "لا بد");
  EXPECT_EQ(list.expressions()[1].written, "لا بد من");
  EXPECT_EQ(list.expressions()[2].gloss, "в то время как");
  EXPECT_EQ(list.expressions()[2].line, 9);
  EXPECT_EQ(list.longest(), 3u);
  // Lemmas and written forms are keys of their own; the expressions are
  // found by their first item.
  const int la = list.keyOf(coded("لا", table), false);
  // Fatal, because -1 cast to 16 bits below would become 65535, a different key.
  ASSERT_GE(la, 0);
  // Here لا occurs only as a lemma, so asking for it as a written form finds nothing.
  EXPECT_EQ(list.keyOf(coded("لا", table), true), -1);
  EXPECT_EQ(list.startingWith(static_cast<std::uint16_t>(la)), (std::vector<std::uint32_t>{0, 1}));
  // An item that is not first gets a key as well, and the stored expression refers to it by that
  // key.
  EXPECT_EQ(list.keyOf(coded("حين", table), false), list.expressions()[2].items[1].key);
}

TEST(ExpressionFile, AFileThatCannotBeReadOrHoldsTooManyExpressionsIsAnError) {
  const translator::CodeTable table = exampleCodeTable();
  platform::MemoryFileSystem fs;
  ExpressionList none;
  const LoadReport missing = loadExpressions(fs, "missing.txt", table, none);
  EXPECT_FALSE(missing.ok());
  EXPECT_EQ(missing.count(Problem::unreadable), 1);
  // Distinct expressions of two two-letter words each, one past the capacity.
  const std::vector<std::string> letters = {"ب", "ت", "ث", "ج", "ح", "خ", "د", "ذ", "ر", "ز",
                                            "س", "ش", "ص", "ض", "ط", "ظ", "ع", "غ", "ف", "ق"};
  std::vector<std::string> words;
  for (const std::string& a : letters)
    for (const std::string& b : letters) words.push_back(a + b);
  std::string file;
  std::size_t lines = 0;
  for (std::size_t i = 0; lines <= mostExpressions; ++i) {
    for (std::size_t j = 0; j < words.size() && lines <= mostExpressions; ++j, ++lines) {
      const std::string e = words[i] + " " + words[j];
      file += e + "\t" + e + "\tслова\n";
    }
  }
  file += "لا بد\tلا بد\tнепременно\n";
  fs.put("many.txt", file);
  ExpressionList list;
  const LoadReport r = loadExpressions(fs, "many.txt", table, list);
  EXPECT_EQ(texts(r),
            (std::vector<std::string>{"many.txt:8001: more than 8000 expressions, the list's capacity"}));
  EXPECT_EQ(list.expressions().size(), mostExpressions);
}

}  // namespace
}  // namespace gloss
