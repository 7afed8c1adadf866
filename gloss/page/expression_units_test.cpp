// The units of fixed expressions as the word stage finds them: texts run
// through gloss's own text path, the example rules and a small dictionary,
// and what the face is handed, units marked.
#include "gloss/page/expression_units.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "gloss/data/analysis_tables.hpp"
#include "gloss/data/data_folder.hpp"
#include "gloss/data/test_data.hpp"
#include "gloss/page/word_blocks.hpp"
#include "gloss/text/text_decoder.hpp"
#include "gloss/text/text_splitter.hpp"
#include "platform/memory_file_system.hpp"

namespace gloss {
namespace {

constexpr const char* dictionary =
    "لا\tf\tне, нет\n"
    "بد\tf\tвыход\n"
    "من\tf\tиз, от\n"
    "أن\tf\tчто\n"
    "في\tf\tв\n"
    "حين\tn\tвремя\n"
    "ما\tf\tчто\n"
    "على\tf\tна\n"
    "زال\tv\tисчезать, прекращаться\n"
    "أمم\tn\tнации\n"
    "متحد\tn\tобъединенный\n"
    "كتاب\tn\tкнига\n";

constexpr const char* expressions =
    "لا بد\tلا بد\tнепременно\n"
    "لا بد من\tلا بد من\tнеобходимо\n"
    "لا بد من أن\tلا بد من أن\tнеобходимо, чтобы\n"
    "في حين\tفي حين\tв то время как\n"
    "لا يزال\tلا زال\tвсё ещё\n"
    "ما زال\tما زال\tвсё ещё\n"
    "على الرغم من\tعلى =الرغم من\tнесмотря на\n"
    "الأمم المتحدة\tال+أمم ال+متحد\tООН\n"
    "ﷺ\t=ﷺ\tда благословит его Аллах и приветствует\n";

struct Data {
  Tables tables;
  ExpressionList list;
};

const Data& data() {
  static const std::unique_ptr<Data> d = [] {
    platform::MemoryFileSystem fs;
    for (const char* name : {"arab0.r", "arab1.r", "pravila.txt"})
      fs.put(std::string("data/") + name, testing::readExample(name));
    fs.put("data/slovarh-large.txt", dictionary);
    fs.put("data/expressions.txt", expressions);
    auto loaded = std::make_unique<Data>();
    EXPECT_TRUE(loadTables(fs, chooseDataFiles(fs, "data", ""), loaded->tables).ok());
    EXPECT_TRUE(loadExpressions(fs, "data/expressions.txt", loaded->tables.codeTable, loaded->list).ok());
    return loaded;
  }();
  return *d;
}

// A face that writes the text back as it is handed on: each word as shown,
// each separator, and "[" and "]" around the words of a unit; the lemmas and
// glosses of the units in the order they came.
class Recorder final : public Face {
 public:
  void begin(std::string_view) override {}
  void wordTail(std::string_view, const WordResult&, const std::vector<Reading>&, bool, bool,
                std::string&) override {}
  void word(std::string_view display, bool, bool, bool, std::string_view) override {
    text.append(display);
    ++words;
  }
  void separator(std::string_view display) override { text.append(display); }
  void unitBegin(std::string_view lemma, std::string_view gloss) override {
    EXPECT_FALSE(open) << "a unit inside a unit";
    open = true;
    text.append("[");
    lemmas.emplace_back(lemma);
    glosses.emplace_back(gloss);
  }
  void unitEnd() override {
    EXPECT_TRUE(open);
    open = false;
    text.append("]");
  }
  void end(const PageFigures&, const UntranslatedForms&) override {}
  platform::IoResult failure() const override { return {}; }

  std::string text;
  int words = 0;
  bool open = false;
  std::vector<std::string> lemmas;
  std::vector<std::string> glosses;
};

struct TextRun {
  Recorder face;
  std::unique_ptr<WordBlocks> blocks;
  std::unique_ptr<TextSplitter> splitter;
  std::unique_ptr<TextDecoder> decoder;

  explicit TextRun(const ExpressionList* list)
      : blocks(std::make_unique<WordBlocks>(data().tables, false, face, ReadingOrder::ranked, nullptr,
                                            nullptr, list)),
        splitter(std::make_unique<TextSplitter>(nullptr, *blocks, WordLetters::arabic)),
        decoder(std::make_unique<TextDecoder>(Encoding::utf8, *splitter)) {}
  void feed(std::string_view text) { decoder->feed(text); }
  void finish() {
    decoder->finish();
    splitter->finish();
    blocks->finish();
  }
};

TEST(ExpressionUnits, ARunOfWordsMatchingAnExpressionIsOneUnitAndTheLongestWins) {
  struct Case {
    std::string text;
    std::string units;  // the text with [ and ] around each unit
    std::vector<std::string> lemmas;
  };
  const Case cases[] = {
      // At the end of the text, with nothing after it.
      {"كتاب لا بد", "كتاب [لا بد]", {"لا بد"}},
      {"لا بد في حين كتاب", "[لا بد] [في حين] كتاب", {"لا بد", "في حين"}},
      {"لا بدفي حين", "لا بدفي حين", {}},
      // Only blanks between the words: a comma, a line end or a full stop breaks it.
      {"لا، بد", "لا، بد", {}},
      {"لا\nبد", "لا\nبد", {}},
      {"لا بد.", "[لا بد].", {"لا بد"}},
      {"لا  \tبد", "[لا  \tبد]", {"لا بد"}},
      // The longest wins; one that fails at its last word gives way to a shorter.
      {"لا بد من أن", "[لا بد من أن]", {"لا بد من أن"}},
      {"لا بد من كتاب", "[لا بد من] كتاب", {"لا بد من"}},
      {"لا بد كتاب", "[لا بد] كتاب", {"لا بد"}},
      {"لا بد من، أن", "[لا بد من]، أن", {"لا بد من"}},
      // A word that might begin a unit and does not leaves the next free to.
      {"لا لا بد", "لا [لا بد]", {"لا بد"}},
      {"على الرغم", "على الرغم", {}},
      // Matched on readings: the verb's forms all read as زال.
      {"لا يزال", "[لا يزال]", {"لا يزال"}},
      {"لا تزال", "[لا تزال]", {"لا يزال"}},
      {"ما زالت", "[ما زالت]", {"ما زال"}},
      {"وما زالت", "[وما زالت]", {"ما زال"}},
      {"لا كتاب", "لا كتاب", {}},
      // The proclitics a reading took off, among those the item allows.
      {"الأمم المتحدة", "[الأمم المتحدة]", {"الأمم المتحدة"}},
      {"والأمم المتحدة", "[والأمم المتحدة]", {"الأمم المتحدة"}},
      {"للأمم المتحدة", "للأمم المتحدة", {}},
      {"الأمم والمتحدة", "الأمم والمتحدة", {}},
      // Forms as written: a word with no reading, a ligature of words.
      {"على الرغم من كتاب", "[على الرغم من] كتاب", {"على الرغم من"}},
      {"قال ﷺ", "قال [ﷺ]", {"ﷺ"}},
      // A word kept from before is matched as well as one analysed anew.
      {"لا بد كتاب لا بد", "[لا بد] كتاب [لا بد]", {"لا بد", "لا بد"}},
  };
  for (const Case& c : cases) {
    TextRun run(&data().list);
    run.feed(c.text);
    run.finish();
    EXPECT_EQ(run.face.text, c.units) << c.text;
    EXPECT_EQ(run.face.lemmas, c.lemmas) << c.text;
    EXPECT_FALSE(run.face.open) << c.text;
  }
  TextRun run(&data().list);
  run.feed("كتاب ﷺ");
  run.finish();
  EXPECT_EQ(run.face.glosses, std::vector<std::string>{"да благословит его Аллах и приветствует"});
}

TEST(ExpressionUnits, WithoutExpressionsEveryWordGoesStraightOn) {
  TextRun run(nullptr);
  run.feed("لا بد في حين");
  run.finish();
  EXPECT_EQ(run.face.text, "لا بد في حين");
  EXPECT_TRUE(run.face.lemmas.empty());
}

// The words held for a unit are never more than the longest expression has:
// a long run of words that each might begin one goes on as it is read.
TEST(ExpressionUnits, TheWordsHeldAreBoundedByTheLongestExpression) {
  TextRun run(&data().list);
  const int n = 2000;
  for (int i = 1; i <= n; ++i) {
    run.feed(i % 2 == 0 ? "بد " : "لا ");
    // The word fed is handed on once the blank after it is read.
    EXPECT_GE(run.face.words, i - 1 - static_cast<int>(data().list.longest())) << i;
  }
  run.finish();
  EXPECT_EQ(run.face.words, n);
  EXPECT_EQ(run.face.lemmas.size(), static_cast<std::size_t>(n / 2));
}

}  // namespace
}  // namespace gloss
