#include "gloss/analysis/ranking.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "gloss/analysis/readings.hpp"
#include "gloss/analysis/word_analyzer.hpp"
#include "gloss/data/data_folder.hpp"
#include "gloss/data/test_data.hpp"
#include "gloss/text/strip_map.hpp"
#include "gloss/text/text_decoder.hpp"
#include "gloss/text/text_splitter.hpp"
#include "platform/memory_file_system.hpp"

namespace gloss {
namespace {

// The rules and code table of the examples, and a dictionary.
std::unique_ptr<Tables> tablesWith(const std::string& dictionary) {
  platform::MemoryFileSystem fs;
  for (const char* name : {"arab0.r", "arab1.r", "pravila.txt"})
    fs.put(std::string("data/") + name, testing::readExample(name));
  fs.put("dict.txt", dictionary);
  auto tables = std::make_unique<Tables>();
  const LoadReport report = loadTables(fs, chooseDataFiles(fs, "data", "dict.txt"), *tables);
  EXPECT_TRUE(report.ok());
  return tables;
}

const Tables& shippedTables() {
  static const std::unique_ptr<Tables> tables = tablesWith(testing::readExample("large/slovarh-large.txt"));
  return *tables;
}

const StripMap& shippedStrip() {
  static const StripMap strip = [] {
    platform::MemoryFileSystem fs;
    fs.put("strip.zam", testing::readExample("../replacer/tables/1256-strip.zam"));
    StripMap map;
    std::string error;
    EXPECT_TRUE(map.load(fs, "strip.zam", error)) << error;
    return map;
  }();
  return strip;
}

// A text through gloss's own path, as the page reads it: each word's
// readings ordered in its context, the word before and the separators
// followed as the page follows them.
class Sentence final : public TextSink {
 public:
  explicit Sentence(const Tables& tables) : analyzer_(tables, false), ranker_(tables) {}

  void word(const translator::Word& analysed, std::string_view display, bool) override {
    const WordResult& r = analyzer_.analyze(analysed);
    const WordText text{analysed.view(), display};
    std::vector<Reading> readings;
    orderReadings(r, &ranker_, text, context_.context(), readings);
    context_.word(ranker_.kindOf(text, r, readings.empty() ? nullptr : &readings[0]));
    Word& w = words.emplace_back();
    w.display = display;
    for (const Reading& x : readings) w.readings.push_back({x.gloss->headword, x.gloss->translation});
  }
  void separator(std::string_view display) override { context_.separator(display); }

  struct Word {
    std::string display;
    std::vector<std::pair<std::string, std::string>> readings;  // headword, translation
  };
  std::vector<Word> words;

  static std::vector<Word> read(const Tables& tables, std::string_view utf8) {
    Sentence s(tables);
    TextSplitter splitter(&shippedStrip(), s, WordLetters::arabic);
    TextDecoder decoder(Encoding::utf8, splitter);
    decoder.feed(utf8);
    decoder.finish();
    splitter.finish();
    return std::move(s.words);
  }

 private:
  WordAnalyzer analyzer_;
  Ranker ranker_;
  ContextTracker context_;
};

std::string readingsText(const Sentence::Word& w) {
  std::string s;
  for (const auto& [head, translation] : w.readings) s += "  " + head + " «" + translation + "»\n";
  return s;
}

struct Row {
  const char* sentence;
  const char* word;    // the word of the sentence looked at
  const char* lemma;   // the headword its first reading must have
  const char* gloss;   // a piece of that reading's translation, or "" for any
  const char* reason;  // ranking: the ranking puts it first; rule/data: a rule or an entry does
};

// The first reading of common forms that the engine's order got wrong, each
// in a short sentence so that the words before it count.
const Row rows[] = {
    {"ولا أعرف شيئا.", "ولا", "لا", "не", "ranking"},
    {"وفي البيت رجل.", "وفي", "في", "", "ranking"},
    {"فقلت له اذهب.", "فقلت", "قال", "", "ranking"},
    {"كنت في البيت.", "كنت", "كان", "", "ranking"},
    {"قلت في نفسي شيئا.", "نفسي", "نفس", "", "ranking"},
    {"فرح الناس بذلك كثيرا.", "بذلك", "ذلك", "", "ranking"},
    {"أخذ الكتاب بيده.", "بيده", "يد", "рука", "ranking"},
    {"ذهب الرجل إلى أخيه.", "أخيه", "أخ", "", "ranking"},
    {"فذهب الرجل إلى السوق.", "فذهب", "ذهب", "идти", "ranking"},
    {"وكتب الرجل رسالة.", "وكتب", "كتب", "писать", "ranking"},
    {"ودخل الرجل البيت.", "ودخل", "دخل", "входить", "ranking"},
    {"سمعت صوتا في الليل.", "سمعت", "سمع", "", "ranking"},
    {"غابت الشمس.", "غابت", "غاب", "", "ranking"},
    {"هذا مالي.", "مالي", "مال", "имущество", "ranking"},
    {"لم يكن هناك أحد.", "يكن", "كان", "", "ranking"},
    {"لم تكن في البيت.", "تكن", "كان", "", "ranking"},
    {"يجب أن تكون هنا.", "تكون", "كان", "", "ranking"},
    {"أصبحت المدينة هادئة.", "أصبحت", "أصبح", "", "ranking"},
    {"أنا أرى الجبل.", "أرى", "رأى", "", "ranking"},
    {"زار المدارس الخاصة.", "الخاصة", "خاص", "", "ranking"},
    {"جاء في المرة الثانية.", "الثانية", "ثان", "второй", "ranking"},
    // A construct state: the same letters after a preposition read as the noun.
    {"قرأ في كتب الفقه.", "كتب", "كتب", "книги", "ranking"},
    // After a verb particle the verb.
    {"قد ذهب الرجل.", "ذهب", "ذهب", "идти", "ranking"},
    {"ودعوا الناس إلى البيت.", "ودعوا", "دعا", "", "rule/data"},
    // فيما is an entry of its own ("в то время как / в том, что"), not في + ما.
    {"وصل الوزير فيما غادر السفير.", "فيما", "فيما", "в то время как", "rule/data"},
    {"جاء بني إسرائيل.", "بني", "بني", "сыны", "rule/data"},
    {"صنعوا عِجْلًا من ذهب.", "عِجْلًا", "عجل", "теленок", "rule/data"},
    {"هو مُطْعِمُ الفقراء.", "مُطْعِمُ", "مطعم", "корм", "rule/data"},
};

void PrintTo(const Row& row, std::ostream* os) { *os << row.sentence << " [" << row.word << "]"; }

class FirstReading : public ::testing::TestWithParam<Row> {};

TEST_P(FirstReading, IsTheLemmaExpected) {
  const Row& row = GetParam();
  const std::vector<Sentence::Word> words = Sentence::read(shippedTables(), row.sentence);
  const Sentence::Word* w = nullptr;
  for (const Sentence::Word& x : words)
    if (x.display == row.word) w = &x;
  ASSERT_NE(w, nullptr) << row.sentence;
  bool among = false;
  for (const auto& [head, translation] : w->readings)
    among = among || (head == row.lemma && translation.find(row.gloss) != std::string::npos);
  ASSERT_TRUE(among) << row.word << " has no reading " << row.lemma << "\n" << readingsText(*w);
  EXPECT_EQ(w->readings[0].first, row.lemma) << row.reason << " " << row.sentence << "\n" << readingsText(*w);
  EXPECT_NE(w->readings[0].second.find(row.gloss), std::string::npos) << row.sentence << "\n"
                                                                      << readingsText(*w);
}

INSTANTIATE_TEST_SUITE_P(CommonForms, FirstReading, ::testing::ValuesIn(rows),
                         [](const ::testing::TestParamInfo<Row>& param) {
                           return "row" + std::to_string(param.index) +
                                  (std::string_view(param.param.reason) == "ranking" ? "_ranking"
                                                                                     : "_rule_data");
                         });

// A small dictionary: a headword with two vocalisations, the second
// commoner, and a name a cut reads otherwise.
const char* const smallDictionary =
    "علم\tn\tзнание\tvoc=عِلْم\trank=1\n"
    "علم\tn\tфлаг\tvoc=عَلَم\trank=3\n"
    "رأى\tv\tвидеть\n"
    "جاء\tv\tприходить\n"
    "ابن\tn\tсын\n"
    "سام\tn\tвысокий\n"
    "سامي\tn\tСами\tvoc=سَامِي\tpos=name\tname=person\n";

std::string firstGloss(const std::vector<Sentence::Word>& words, std::string_view display) {
  for (const Sentence::Word& w : words)
    if (w.display == display) return w.readings.empty() ? "" : w.readings[0].second;
  return "(no such word)";
}

TEST(Ranking, TheCommonerLineOfAHeadwordComesFirstUnlessTheMarksSayOtherwise) {
  const std::unique_ptr<Tables> tables = tablesWith(smallDictionary);
  // The rank alone: знание (1) before флаг (3); with the marks of the
  // other, флаг.
  EXPECT_EQ(firstGloss(Sentence::read(*tables, "رأى علم."), "علم"), "знание");
  EXPECT_EQ(firstGloss(Sentence::read(*tables, "رأى عَلَمًا."), "عَلَمًا"), "флаг");
  EXPECT_EQ(firstGloss(Sentence::read(*tables, "رأى عِلْمًا."), "عِلْمًا"), "знание");
  // Marks that fit neither: the one they fit better (the fatha of its first
  // letter); the final mark is the case's and says nothing.
  EXPECT_EQ(firstGloss(Sentence::read(*tables, "رأى عَلِمٌ."), "عَلِمٌ"), "флаг");
}

TEST(Ranking, ANameReadWholeComesBeforeACutIntoIt) {
  // سامي: the name, or سام with the possessive ي, which alone would come first.
  const std::unique_ptr<Tables> tables = tablesWith(smallDictionary);
  EXPECT_EQ(firstGloss(Sentence::read(*tables, "جاء سامي."), "سامي"), "Сами");
  // When its letters are also a common word, the name comes first only
  // after ابن, بن, أبو, أم, بنت.
  const std::unique_ptr<Tables> common =
      tablesWith(std::string(smallDictionary) + "سامي\tn\tвозвышенный\tvoc=سَامِيّ\n");
  EXPECT_EQ(firstGloss(Sentence::read(*common, "جاء سامي."), "سامي"), "высокий");
  EXPECT_EQ(firstGloss(Sentence::read(*common, "جاء ابن سامي."), "سامي"), "Сами");
}

}  // namespace
}  // namespace gloss
