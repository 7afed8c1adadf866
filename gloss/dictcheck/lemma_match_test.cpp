#include "gloss/dictcheck/lemma_match.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gloss/data/test_data.hpp"
#include "gloss/data/translator_formats.hpp"
#include "gloss/dictcheck/lemma_measure.hpp"

namespace gloss {
namespace {

// The words of the cases are coded by the measure's own text path over the
// shipped code table, as a word of a lemma set is.
class Coder {
 public:
  Coder() : tables_(std::make_unique<Tables>()) {
    LoadReport report;
    readCodeTable("arab0.r", testing::readExample("arab0.r"), "arab1.r", testing::readExample("arab1.r"),
                  tables_->codeTable, report);
    EXPECT_TRUE(report.ok());
    measure_ = std::make_unique<LemmaMeasure>(*tables_, nullptr);
  }
  CodedWord operator()(std::string_view utf8) const {
    if (utf8.empty()) return {};  // an ending of the mapping's own may be none
    const std::vector<CodedWord> w = measure_->codedWords(utf8);
    EXPECT_EQ(w.size(), 1u) << utf8;
    return w.empty() ? CodedWord() : w[0];
  }

 private:
  std::unique_ptr<Tables> tables_;
  std::unique_ptr<LemmaMeasure> measure_;
};

struct Case {
  const char* what;
  const char* form;
  const char* lemma;
  WordClass wordClass;
  const char* headword;
  char entryClass;
  bool names;
  const char* singular = nullptr;  // the singular the entry's data names
};

TEST(LemmaMapping, NamesTheLemmaByTheGuidelinesMapping) {
  const Coder code;
  const LemmaMapping mapping([&](std::string_view w) { return code(w); });
  using enum WordClass;
  const std::vector<Case> cases = {
      {"the headword itself", "\u0648\u0643\u062A\u0627\u0628\u0647", "\u0643\u062A\u0627\u0628", noun,
       "\u0643\u062A\u0627\u0628", 'n', true},  // وكتابه كتاب: كتاب n
      {"a verb's entry for a noun", "\u0639\u0644\u0645", "\u0639\u0644\u0645", noun, "\u0639\u0644\u0645",
       'v', false},  // علم noun: علم v
      {"a noun's entry for a verb", "\u0641\u0630\u0647\u0628", "\u0630\u0647\u0628", verb,
       "\u0630\u0647\u0628", 'n', false},  // فذهب verb: ذهب n
      {"alef forms folded", "\u0623\u062E\u0630", "\u0623\u062E\u0630", verb, "\u0627\u062E\u0630", 'v',
       true},  // أخذ: اخذ v
      {"a function word's line holds the noun", "\u0623\u0645", "\u0623\u0645", noun, "\u0623\u0645", 'f',
       true},  // أم noun: أم f
      {"a noun's entry for a particle", "\u0623\u0646", "\u0623\u0646", particle, "\u0622\u0646", 'n',
       false},  // أن particle: آن n
      {"a ten", "\u0639\u0634\u0631\u064A\u0646", "\u0639\u0634\u0631\u0648\u0646", number,
       "\u0639\u0634\u0631\u0648\u0646", 't', true},  // عشرين عشرون: عشرون t
      {"a demonstrative's other form", "\u0648\u0647\u0630\u0647", "\u0647\u0630\u0627", pronoun,
       "\u0647\u0630\u0647", 'f', true},  // وهذه هذا: هذه f
      {"a relative's other form", "\u0627\u0644\u0644\u0648\u0627\u062A\u064A", "\u0627\u0644\u0630\u064A",
       pronoun, "\u0627\u0644\u062A\u064A", 'f', true},  // اللواتي الذي: التي f
      {"a demonstrative of another lemma", "\u062A\u0644\u0643", "\u0647\u0630\u0627", pronoun,
       "\u062A\u0644\u0643", 'f', false},  // تلك هذا: تلك f
      {"the one-letter preposition", "\u0644\u0647", "\u0644", particle, "\u0644", 'p', true},  // له ل: ل p
      {"the preposition's entry with a pronoun", "\u0644\u0647\u0627", "\u0644", particle,
       "\u0644\u0647\u0627", 'f', true},  // لها ل: لها f
      {"a verb's entry of the same letters", "\u0644\u0647\u0627", "\u0644", particle, "\u0644\u0647\u0627",
       'v', false},  // لها ل: لها v
      {"a word after the preposition", "\u0628\u064A\u062F", "\u0628", particle, "\u0628\u064A\u062F", 'f',
       false},  // بيد ب: بيد f
      {"a broken plural", "\u0627\u0644\u0631\u062C\u0627\u0644", "\u0631\u062C\u0644", noun,
       "\u0631\u062C\u0627\u0644", 'n', true},  // الرجال رجل: رجال n
      {"a plural's ta marbuta before a pronoun", "\u0625\u062E\u0648\u062A\u0647", "\u0623\u062E", noun,
       "\u0625\u062E\u0648\u0629", 'n', true},  // إخوته أخ: إخوة n
      {"a geminate root", "\u0644\u0644\u0623\u0645\u0645", "\u0623\u0645\u0629", noun, "\u0623\u0645\u0645",
       'n', true},  // للأمم أمة: أمم n
      {"a plural of a number", "\u0622\u0644\u0627\u0641", "\u0623\u0644\u0641", number,
       "\u0622\u0644\u0627\u0641", 'n', true},  // آلاف ألف: آلاف n
      {"a plural's entry of a verb's class", "\u0648\u0643\u062A\u0628", "\u0643\u062A\u0627\u0628", noun,
       "\u0643\u062A\u0628", 'v', false},  // وكتب كتاب: كتب v
      {"a feminine adjective", "\u0627\u0644\u062E\u0627\u0635\u0629", "\u062E\u0627\u0635", adjective,
       "\u062E\u0627\u0635\u0629", 'n', false},  // الخاصة خاص: خاصة n
      {"a feminine ordinal", "\u0627\u0644\u062B\u0627\u0646\u064A\u0629", "\u062B\u0627\u0646", number,
       "\u062B\u0627\u0646\u064A\u0629", 'n', false},  // الثانية ثان: ثانية n
      {"an elative's feminine", "\u0627\u0644\u0643\u0628\u0631\u0649", "\u0623\u0643\u0628\u0631", adjective,
       "\u0643\u0628\u0631\u0649", 'n', false},  // الكبرى أكبر: كبرى n
      {"a possessive read as a nisba", "\u0645\u0627\u0644\u064A", "\u0645\u0627\u0644", noun,
       "\u0645\u0627\u0644\u064A", 'n', false},  // مالي مال: مالي n
      {"a number said of a feminine noun", "\u062B\u0644\u0627\u062B", "\u062B\u0644\u0627\u062B\u0629",
       number, "\u062B\u0644\u0627\u062B", 'n', false},  // ثلاث ثلاثة: ثلاث n
      {"a dual in another case", "\u0627\u062B\u0646\u064A\u0646", "\u0627\u062B\u0646\u0627\u0646", number,
       "\u0627\u062B\u0646\u064A\u0646", 'n', false},  // اثنين اثنان: اثنين n
      {"the singular with a clitic read whole", "\u0628\u0627\u0628\u0644", "\u0625\u0628\u0644", noun,
       "\u0628\u0627\u0628\u0644", 'n', false},  // بابل إبل: بابل n
      {"the lemma written without its alef", "\u0627\u0644\u0645\u0631\u0623\u0629",
       "\u0627\u0645\u0631\u0623\u0629", noun, "\u0645\u0631\u0623\u0629", 'n',
       false},  // المرأة امرأة: مرأة n
      {"a word of other root letters", "\u0627\u0644\u0645\u064A\u0627\u0647", "\u0645\u0627\u0621", noun,
       "\u0645\u064A\u0627\u0647", 'n', false},  // المياه ماء: مياه n
      {"a plural's entry naming the singular", "\u0627\u0644\u0645\u064A\u0627\u0647", "\u0645\u0627\u0621",
       noun, "\u0645\u064A\u0627\u0647", 'n', true, "\u0645\u0627\u0621"},  // مياه sg=ماء
      {"a plural's entry naming another singular", "\u0627\u0644\u0631\u062C\u0627\u0644",
       "\u0631\u062C\u0644", noun, "\u0631\u062C\u0627\u0644", 'n', false,
       "\u0631\u0627\u062C\u0644"},  // رجال sg=راجل
  };
  for (const Case& c : cases) {
    const CodedWord form = code(c.form), lemma = code(c.lemma), headword = code(c.headword);
    const std::optional<CodedWord> singular =
        c.singular == nullptr ? std::nullopt : std::optional<CodedWord>(code(c.singular));
    const EntryReading entry{headword, c.entryClass,
                             singular ? std::optional<std::string_view>(*singular) : std::nullopt};
    EXPECT_EQ(mapping.names({form, lemma, c.wordClass}, entry), c.names) << c.what;
  }
}

TEST(HeadwordIndex, FindsTheLemmaByAnyOfItsHeadwordsInAFittingClass) {
  const Coder code;
  const LemmaMapping mapping([&](std::string_view w) { return code(w); });
  HeadwordIndex index;
  index.add(code("\u0643\u062A\u0627\u0628"), 'n');  // كتاب n
  index.add(code("\u0627\u0644\u062A\u064A"), 'f');  // التي f
  index.add(code("\u0644"), 'p');                    // ل p
  index.add(code("\u0628\u062F"), 'f');              // بد f
  using enum WordClass;
  EXPECT_TRUE(index.hasLemma(mapping, code("\u0643\u062A\u0627\u0628"), noun));
  EXPECT_FALSE(index.hasLemma(mapping, code("\u0643\u062A\u0627\u0628"), verb));
  EXPECT_TRUE(index.hasLemma(mapping, code("\u0627\u0644\u0630\u064A"), pronoun));  // الذي by التي
  EXPECT_TRUE(index.hasLemma(mapping, code("\u0644"), particle));
  EXPECT_FALSE(index.hasLemma(mapping, code("\u0644"), noun));
  EXPECT_TRUE(index.hasLemma(mapping, code("\u0628\u062F"), noun));  // بد of لا بد: a function word's line
  EXPECT_FALSE(index.hasLemma(mapping, code("\u0643\u062A\u0628"), noun));
}

}  // namespace
}  // namespace gloss
