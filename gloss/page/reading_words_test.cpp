#include "gloss/page/reading_words.hpp"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace gloss {
namespace {

constexpr PartKind conj = PartKind::conjunction;
constexpr PartKind prep = PartKind::preposition;
constexpr PartKind fut = PartKind::future;
constexpr PartKind art = PartKind::article;
constexpr PartKind pre = PartKind::personPrefix;
constexpr PartKind stem = PartKind::stem;
constexpr PartKind end = PartKind::personEnding;
constexpr PartKind num = PartKind::numberEnding;
constexpr PartKind fem = PartKind::feminine;
constexpr PartKind nis = PartKind::nisba;
constexpr PartKind pron = PartKind::pronoun;

// Words cut as the rules cut them, with their first reading; what the
// details say of each part and of the form, worked out from Arabic and
// Russian grammar.
TEST(ReadingWords, NameEachPartAndTheFormInAReadersWords) {
  const ReadingClass noun = ReadingClass::noun, verb = ReadingClass::verb, particle = ReadingClass::particle;
  struct Case {
    std::vector<Part> parts;
    DescribedReading reading;
    std::vector<std::pair<std::string, std::string>> senses;  // letters and sense of each part
    const char* form;
  };
  const std::vector<Case> cases = {
      // فقلت: "and I (you) said"; a hollow verb's short stem.
      {{{conj, "ف"}, {stem, "قل"}, {end, "ت"}},
       {{"сказать, говорить / полагать", verb, "قال"}, PartOfSpeech::none, 'v', ""},
       {{"ف", "и; так, тогда"}, {"قل", "сказать"}, {"ت", "я/ты"}},
       "глаг., прош. вр., 1 или 2 л. ед. ч."},
      // كتبت: the whole stem, so the third person feminine too.
      {{{stem, "كتب"}, {end, "ت"}},
       {{"писать", verb, "كتب"}, PartOfSpeech::verb, 'v', ""},
       {{"كتب", "писать"}, {"ت", "я/ты/она"}},
       "глаг., прош. вр., 1, 2 л. или 3 л. ж. р., ед. ч."},
      // كتب alone: "he wrote".
      {{{stem, "كتب"}},
       {{"писать", verb, "كتب"}, PartOfSpeech::none, 'v', ""},
       {{"كتب", "писать"}},
       "глаг., прош. вр., 3 л. ед. ч."},
      // كتبنا: نا after a past stem is the subject, "we", whatever the rules took it for.
      {{{stem, "كتب"}, {pron, "نا"}},
       {{"писать", verb, "كتب"}, PartOfSpeech::none, 'v', ""},
       {{"كتب", "писать"}, {"نا", "мы"}},
       "глаг., прош. вр., 1 л. мн. ч."},
      // يقولون: "they say"; the prefix tells the person, the ending the number.
      {{{pre, "ي"}, {stem, "قول"}, {end, "ون"}},
       {{"говорить", verb, "قال"}, PartOfSpeech::none, 'v', ""},
       {{"ي", "они"}, {"قول", "говорить"}, {"ون", "мн. ч."}},
       "глаг., наст.-буд. вр., 3 л. мн. ч."},
      // تكتب: "you write" or "she writes".
      {{{pre, "ت"}, {stem, "كتب"}},
       {{"писать", verb, "كتب"}, PartOfSpeech::none, 'v', ""},
       {{"ت", "ты/она"}, {"كتب", "писать"}},
       "глаг., наст.-буд. вр., 2 л. или 3 л. ж. р., ед. ч."},
      // يبلغنا: نا after a present stem is its object, "us".
      {{{pre, "ي"}, {stem, "بلغ"}, {end, "نا"}},
       {{"достигать", verb, "بلغ"}, PartOfSpeech::none, 'v', ""},
       {{"ي", "он"}, {"بلغ", "достигать"}, {"نا", "нас"}},
       "глаг., наст.-буд. вр., 3 л. ед. ч."},
      // سيكتبه: "he will write it".
      {{{fut, "س"}, {pre, "ي"}, {stem, "كتب"}, {pron, "ه"}},
       {{"писать", verb, "كتب"}, PartOfSpeech::none, 'v', ""},
       {{"س", "буд. вр."}, {"ي", "он"}, {"كتب", "писать"}, {"ه", "его"}},
       "глаг., буд. вр., 3 л. ед. ч."},
      // ليكتب: li- before a verb is "so that".
      {{{prep, "ل"}, {pre, "ي"}, {stem, "كتب"}},
       {{"писать", verb, "كتب"}, PartOfSpeech::none, 'v', ""},
       {{"ل", "чтобы"}, {"ي", "он"}, {"كتب", "писать"}},
       "глаг., наст.-буд. вр., 3 л. ед. ч."},
      // الدول: a broken plural whose line names its singular.
      {{{art, "ال"}, {stem, "دول"}},
       {{"государство, страна", noun, "دول"}, PartOfSpeech::noun, 'n', "دولة"},
       {{"ال", "арт."}, {"دول", "государство"}},
       "имя сущ., мн. ч. от دولة"},
      // بيده: a preposition's further senses, the possessive after a noun.
      {{{prep, "ب"}, {stem, "يد"}, {pron, "ه"}},
       {{"рука / власть", noun, "يد"}, PartOfSpeech::none, 'n', ""},
       {{"ب", "в, с, при"}, {"يد", "рука"}, {"ه", "его"}},
       "имя"},
      // والمعلمون: the sound masculine plural ending.
      {{{conj, "و"}, {art, "ال"}, {stem, "معلم"}, {num, "ون"}},
       {{"учитель", noun, "معلم"}, PartOfSpeech::noun, 'n', ""},
       {{"و", "и"}, {"ال", "арт."}, {"معلم", "учитель"}, {"ون", "мн. ч."}},
       "имя сущ., мн. ч."},
      // كتابان: the dual.
      {{{stem, "كتاب"}, {num, "ان"}},
       {{"книга", noun, "كتاب"}, PartOfSpeech::noun, 'n', ""},
       {{"كتاب", "книга"}, {"ان", "дв. ч."}},
       "имя сущ., дв. ч."},
      // مدرستها: the feminine ending and "her".
      {{{stem, "مدرس"}, {fem, "ة"}, {pron, "ها"}},
       {{"школа", noun, "مدرسة"}, PartOfSpeech::noun, 'n', ""},
       {{"مدرس", "школа"}, {"ة", "ж. р."}, {"ها", "её"}},
       "имя сущ., ж. р."},
      // العربية: a nisba adjective in the feminine.
      {{{art, "ال"}, {stem, "عرب"}, {nis, "ي"}, {fem, "ة"}},
       {{"араб", noun, "عرب"}, PartOfSpeech::adjective, 'n', ""},
       {{"ال", "арт."}, {"عرب", "араб"}, {"ي", "относ."}, {"ة", "ж. р."}},
       "прил., ж. р., относ."},
      // عليها: after a function word the pronoun is its object.
      {{{stem, "على"}, {pron, "ها"}},
       {{"на, над", particle, "على"}, PartOfSpeech::preposition, 'f', ""},
       {{"على", "на"}, {"ها", "её"}},
       "предл."},
      // A function word without a pos column.
      {{{stem, "من"}},
       {{"из, от", particle, "من"}, PartOfSpeech::none, 'f', ""},
       {{"من", "из"}},
       "служ. сл."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(partsText(c.parts));
    const std::vector<PartSense> senses = partSenses(c.parts, c.reading);
    std::vector<std::pair<std::string, std::string>> got;
    for (std::size_t i = 0; i < senses.size(); ++i) {
      EXPECT_EQ(senses[i].kind, c.parts[i].kind);
      got.emplace_back(senses[i].letters, senses[i].sense);
    }
    EXPECT_EQ(got, c.senses);
    EXPECT_EQ(classAndForm(c.parts, c.reading), c.form);
  }
}

// Every abbreviation the details use is spelt out in the legend.
TEST(ReadingWords, TheLegendSpellsOutEveryAbbreviationUsed) {
  const std::vector<const char*> used = {
      "имя",    "сущ.",      "прил.",     "прич.",          "числ.",    "глаг.",       "мест.",  "предл.",
      "част.",  "служ. сл.", "прош. вр.", "наст.-буд. вр.", "буд. вр.", "л.",          "ед. ч.", "дв. ч.",
      "мн. ч.", "ж. р.",     "арт.",      "относ.",         "масдар",   "имя собств.", "нареч.", "межд."};
  for (const char* u : used) {
    bool found = false;
    for (const Abbreviation& a : readingLegend()) found = found || a.shortForm == u;
    EXPECT_TRUE(found) << u;
  }
}

}  // namespace
}  // namespace gloss
