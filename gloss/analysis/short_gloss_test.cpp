#include "gloss/analysis/short_gloss.hpp"

#include <gtest/gtest.h>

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
constexpr PartKind pron = PartKind::pronoun;

// Words cut as the rules cut them, each with the translation and class of
// its first reading; the gloss worked out from Arabic and Russian grammar.
TEST(ShortGloss, PutsTheWordsPartsInRussianOrder) {
  struct Case {
    std::vector<Part> parts;
    const char* translation;
    ReadingClass readingClass;
    const char* headword;
    const char* gloss;
  };
  const ReadingClass noun = ReadingClass::noun, verb = ReadingClass::verb, particle = ReadingClass::particle;
  const std::vector<Case> cases = {
      // فقلت: a hollow verb's short stem, so -ت is the first or second person.
      {{{conj, "ف"}, {stem, "قل"}, {end, "ت"}}, "сказать / полагать", verb, "قال", "и сказал (я/ты)"},
      {{{conj, "ف"}, {stem, "قل"}, {end, "ت"}},
       "сказать, говорить / полагать",
       verb,
       "قال",
       "и сказал, говорил (я/ты)"},
      // كتبت: the whole stem, so she wrote it too.
      {{{stem, "كتب"}, {end, "ت"}}, "писать", verb, "كتب", "писал (я/ты/она)"},
      {{{stem, "اخذ"}, {end, "ت"}}, "брать", verb, "أخذ", "брал (я/ты/она)"},
      // مشت: the defective stem without its final letter is hers alone.
      {{{stem, "مش"}, {end, "ت"}}, "идти", verb, "مشى", "шла (она)"},
      {{{stem, "مشي"}, {end, "ت"}}, "идти", verb, "مشى", "шёл (я/ты)"},
      // رضيت: a final ي stays before the feminine -ت, so the whole stem is hers too.
      {{{stem, "رضي"}, {end, "ت"}}, "быть довольным", verb, "رضي", "был довольным (я/ты/она)"},
      {{{conj, "و"}, {stem, "كتب"}, {end, "وا"}}, "писать / предписывать", verb, "كتب", "и писали (они)"},
      {{{stem, "ذهب"}, {end, "تم"}}, "уходить, уйти", verb, "ذهب", "уходили, ушли (вы)"},
      {{{stem, "رجع"}, {end, "ا"}}, "вернуться", verb, "رجع", "вернулись (они двое)"},
      // كتبنا: -نا after the past stem is "we", whichever affix the rules took it for.
      {{{stem, "كتب"}, {pron, "نا"}}, "писать", verb, "كتب", "писали (мы)"},
      {{{stem, "كتب"}, {end, "نا"}}, "писать", verb, "كتب", "писали (мы)"},
      {{{stem, "كتب"}}, "писать", verb, "كتب", "писал"},
      {{{stem, "كتب"}, {pron, "ه"}}, "писать", verb, "كتب", "писал его"},
      {{{stem, "ضرب"}, {end, "ت"}, {pron, "ني"}}, "бить", verb, "ضرب", "бил (я/ты/она) меня"},
      // The first infinitive of each synonym, past a label and a negation.
      {{{stem, "جهل"}}, "обращать внимание", verb, "جهل", "обращал внимание"},
      {{{stem, "جهل"}}, "не знать, (класс.) забыть", verb, "جهل", "не знал, (класс.) забыл"},
      // After быть the adjectives agree with the subject, in every synonym.
      {{{stem, "أفاد"}, {end, "وا"}}, "быть полезным, нужным", verb, "أفاد", "были полезными, нужными (они)"},
      {{{stem, "حسن"}, {end, "ت"}}, "быть хорошим", verb, "حسن", "был хорошим (я/ты/она)"},
      {{{stem, "بد"}, {end, "ت"}}, "казаться, быть видимым", verb, "بدا", "казалась, была видимой (она)"},
      {{{stem, "قس"}, {end, "ت"}}, "быть строгим / черстветь", verb, "قسا", "была строгой (она)"},
      {{{stem, "حل"}, {end, "ت"}}, "быть сладким, хорошим", verb, "حلا", "была сладкой, хорошей (она)"},
      // The present: the person before the infinitive.
      {{{pre, "ي"}, {stem, "قول"}, {end, "ون"}}, "говорить", verb, "قال", "(они) говорить"},
      {{{pre, "ي"}, {stem, "كتب"}}, "писать", verb, "كتب", "(он) писать"},
      {{{pre, "ت"}, {stem, "كتب"}}, "писать", verb, "كتب", "(ты/она) писать"},
      {{{pre, "ت"}, {stem, "كتب"}, {end, "ين"}}, "писать", verb, "كتب", "(ты) писать"},
      {{{pre, "ن"}, {stem, "كتب"}}, "писать", verb, "كتب", "(мы) писать"},
      {{{pre, "أ"}, {stem, "عرف"}, {pron, "ك"}}, "знать", verb, "عرف", "(я) знать тебя"},
      // آتيه: the madda is the prefix أ and the stem's hamza written together.
      {{{pre, "آ"}, {stem, "تي"}, {pron, "ه"}}, "приходить", verb, "أتى", "(я) приходить его"},
      {{{conj, "و"}, {fut, "س"}, {pre, "ي"}, {stem, "كتب"}}, "писать", verb, "كتب", "и (он) будет писать"},
      // يبلغنا: after a present stem نا is the object, whichever affix the rules took it for.
      {{{pre, "ي"}, {stem, "بلغ"}, {end, "نا"}}, "достигать", verb, "بلغ", "(он) достигать нас"},
      {{{pre, "ي"}, {stem, "بلغ"}, {pron, "نا"}}, "достигать", verb, "بلغ", "(он) достигать нас"},
      {{{prep, "ل"}, {pre, "ي"}, {stem, "كتب"}}, "писать", verb, "كتب", "чтобы (он) писать"},
      // Nouns in their dictionary form, the preposition's sense before them.
      {{{conj, "و"}, {stem, "أخو"}, {pron, "ه"}}, "брат", noun, "أخ", "и брат (его)"},
      {{{prep, "ب"}, {stem, "يد"}, {pron, "ه"}}, "рука / власть", noun, "يد", "в + рука (его)"},
      {{{art, "ال"}, {stem, "كتاب"}}, "книга, писание / письмо", noun, "كتاب", "книга, писание"},
      {{{conj, "و"}, {prep, "لل"}, {stem, "بيت"}}, "дом", noun, "بيت", "и для + дом"},
      {{{prep, "ك"}, {art, "ال"}, {stem, "معلم"}, {num, "ين"}}, "учитель", noun, "معلم", "как + учитель"},
      {{{stem, "كتاب"}, {pron, "ي"}}, "книга", noun, "كتاب", "книга (мой)"},
      {{{stem, "بيت"}, {pron, "نا"}}, "дом", ReadingClass::name, "بيت", "дом (наш)"},
      {{{stem, "بيت"}, {pron, "كم"}}, "дом", ReadingClass::adjective, "بيت", "дом (ваш)"},
      // A function word's pronoun in its object form.
      {{{stem, "ل"}, {pron, "ي"}}, "для, к", particle, "ل", "для, к (мне)"},
      {{{stem, "على"}, {pron, "ها"}}, "на", particle, "على", "на (её)"},
      {{{stem, "مع"}, {pron, "نا"}}, "с", particle, "مع", "с (нас)"},
      {{{stem, "إلى"}, {pron, "هما"}}, "к", particle, "إلى", "к (их двоих)"},
      {{{stem, "كتاب"}, {pron, "كما"}}, "книга", noun, "كتاب", "книга (ваш двоих)"},
      {{{stem, "رأى"}, {pron, "هما"}}, "видеть", verb, "رأى", "видел их (двоих)"},
  };
  for (const Case& c : cases) {
    const GlossedReading r{c.translation, c.readingClass, c.headword};
    EXPECT_EQ(shortGloss(c.parts, r), c.gloss) << c.gloss;
  }
}

// The first sense without a label, else the first; a parenthesis of
// another kind is no label, and its commas and slashes divide nothing.
TEST(ShortGloss, ChoosesTheFirstSenseWithoutALabel) {
  struct Case {
    const char* translation;
    const char* sense;
  };
  const std::vector<Case> cases = {
      {"(класс.) битва / день", "день"},
      {"вино (класс.) / кофе", "кофе"},
      {"острый меч (поэт.)", "острый меч (поэт.)"},
      {"(поэт.) низина / (класс.) долина", "(поэт.) низина"},
      {"вывозить (с удвоением) / исходить", "вывозить (с удвоением)"},
      {"прямой (о копье / о стане) / ровный", "прямой (о копье / о стане)"},
      {"один", "один"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(chosenSense(c.translation), c.sense) << c.translation;
}

// Whole synonyms, as many as fit in 30 letters; the first always.
TEST(ShortGloss, CutsTheSenseAfterTheSynonymsThatFitIn30Letters) {
  struct Case {
    const char* translation;
    const char* sense;
  };
  const std::vector<Case> cases = {
      // 12 + 2 + 7 = 21 letters; a third synonym would make 35.
      {"отправляться, уходить, направляться / исчезать", "отправляться, уходить"},
      // 14 + 2 + 14 = 30 letters exactly.
      {"аааааааааааааа, бббббббббббббб, в", "аааааааааааааа, бббббббббббббб"},
      {"придерживаться определенного мнения, думать", "придерживаться определенного мнения"},
      {"высокий (о копье, о стане), прямой", "высокий (о копье, о стане)"},
  };
  for (const Case& c : cases) EXPECT_EQ(shortSense(c.translation), c.sense) << c.translation;
  EXPECT_EQ(shortSense("а, б, в", 4), "а, б");
}

TEST(ShortGloss, AWordWithoutATranslationHasNone) {
  EXPECT_EQ(shortGloss({{stem, "كتب"}}, {"", ReadingClass::verb, "كتب"}), "");
}

}  // namespace
}  // namespace gloss
