/*
 * Checks russianPast against hand-written past forms, one table row per infinitive, and then
 * against words that must give an empty string. The two tests share no state. isInfinitive is
 * checked only on its own at the end, since russianPast applies the same ending test itself.
 */
#include "gloss/analysis/russian_past.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace gloss {
namespace {

// Each form written out from Russian grammar: the regular -л, the verbs of
// the written list and their prefixed forms, reflexive verbs.
TEST(RussianPast, MakesEachFormFromTheInfinitive) {
  struct Case {
    const char* infinitive;
    const char* masculine;
    const char* feminine;
    // For listed verbs the plural is derived from the feminine by swapping the final а for и, so a
    // wrong feminine ending in the list shows up here too.
    const char* plural;
  };
  // Several rows depend on the longest ending winning: "привлечь" ends in both "лечь" and "влечь",
  // and only the longer gives "привлёк". "тонуть" matches no listed -нуть ending, so it keeps its
  // -ну-.
  const std::vector<Case> cases = {
      {"писать", "писал", "писала", "писали"},
      {"говорить", "говорил", "говорила", "говорили"},
      {"быть", "был", "была", "были"},
      {"тонуть", "тонул", "тонула", "тонули"},
      {"идти", "шёл", "шла", "шли"},
      {"прийти", "пришёл", "пришла", "пришли"},
      {"уйти", "ушёл", "ушла", "ушли"},
      {"найти", "нашёл", "нашла", "нашли"},
      {"выйти", "вышел", "вышла", "вышли"},
      {"мочь", "мог", "могла", "могли"},
      {"помочь", "помог", "помогла", "помогли"},
      {"умереть", "умер", "умерла", "умерли"},
      {"стереть", "стёр", "стёрла", "стёрли"},
      {"есть", "ел", "ела", "ели"},
      {"сесть", "сел", "села", "сели"},
      {"класть", "клал", "клала", "клали"},
      {"прочесть", "прочёл", "прочла", "прочли"},
      {"нести", "нёс", "несла", "несли"},
      {"принести", "принёс", "принесла", "принесли"},
      {"вести", "вёл", "вела", "вели"},
      {"произвести", "произвёл", "произвела", "произвели"},
      {"расти", "рос", "росла", "росли"},
      {"вырасти", "вырос", "выросла", "выросли"},
      {"везти", "вёз", "везла", "везли"},
      {"лечь", "лёг", "легла", "легли"},
      {"привлечь", "привлёк", "привлекла", "привлекли"},
      {"жечь", "жёг", "жгла", "жгли"},
      {"беречь", "берёг", "берегла", "берегли"},
      {"достичь", "достиг", "достигла", "достигли"},
      {"исчезнуть", "исчез", "исчезла", "исчезли"},
      {"привыкнуть", "привык", "привыкла", "привыкли"},
      {"лезть", "лез", "лезла", "лезли"},
      {"вернуться", "вернулся", "вернулась", "вернулись"},
      {"нестись", "нёсся", "неслась", "неслись"},
      {"ошибиться", "ошибся", "ошиблась", "ошиблись"},
      {"беречься", "берёгся", "береглась", "береглись"},
  };
  for (const Case& c : cases) {
    // EXPECT lets the remaining rows run after a failure, and the streamed infinitive tells which
    // row failed.
    EXPECT_EQ(russianPast(c.infinitive, PastForm::masculine), c.masculine) << c.infinitive;
    EXPECT_EQ(russianPast(c.infinitive, PastForm::feminine), c.feminine) << c.infinitive;
    EXPECT_EQ(russianPast(c.infinitive, PastForm::plural), c.plural) << c.infinitive;
  }
}

// A word that is no infinitive, or an -ти verb off the list, has no past:
// the caller keeps the word as it is.
TEST(RussianPast, AWordThatIsNoInfinitiveHasNoPast) {
  // "дети" and "блюсти" pass the ending test and come out empty only because no listed ending fits
  // and they lack -ть. "ть" is too short, and "ся" is empty once its reflexive ending is stripped.
  for (const char* w : {"книга", "дети", "ть", "ся", "", "внимание", "блюсти"}) {
    EXPECT_EQ(russianPast(w, PastForm::masculine), "") << w;
  }
  EXPECT_FALSE(isInfinitive("дом"));
  // The -ся is removed first, so the ending tested is that of "учить".
  EXPECT_TRUE(isInfinitive("учиться"));
  EXPECT_TRUE(isInfinitive("мочь"));
}

}  // namespace
}  // namespace gloss
