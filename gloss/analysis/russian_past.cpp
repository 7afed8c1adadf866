#include "gloss/analysis/russian_past.hpp"

#include <array>

namespace gloss {

namespace {

// An ending whose past is not -л: the infinitive's ending, and what takes
// its place in the masculine and feminine (the plural is the feminine with
// -и for its -а). A prefixed verb ends as its simple verb does, so the list
// holds the simple verbs' endings, and the longest that fits is taken; an ending that
// another verb shares with a different past (влечь and лечь, выйти and
// прийти) has a line of its own.
struct Irregular {
  std::string_view ending;
  std::string_view masculine;
  std::string_view feminine;
};

constexpr std::array<Irregular, 63> irregulars = {{
    // -йти, -идти: the verbs of going.
    {"выйти", "вышел", "вышла"},
    {"идти", "шёл", "шла"},
    {"йти", "шёл", "шла"},
    // -сти, -зти.
    {"нести", "нёс", "несла"},
    {"вести", "вёл", "вела"},
    {"расти", "рос", "росла"},
    {"цвести", "цвёл", "цвела"},
    {"мести", "мёл", "мела"},
    {"плести", "плёл", "плела"},
    {"грести", "грёб", "гребла"},
    {"брести", "брёл", "брела"},
    {"трясти", "тряс", "трясла"},
    {"пасти", "пас", "пасла"},
    {"везти", "вёз", "везла"},
    {"ползти", "полз", "ползла"},
    // -сть, -зть: -сть goes (класть: клал, есть: ел, сесть: сел).
    {"честь", "чёл", "чла"},
    {"сть", "л", "ла"},
    {"зть", "з", "зла"},
    // -чь.
    {"мочь", "мог", "могла"},
    {"влечь", "влёк", "влекла"},
    {"лечь", "лёг", "легла"},
    {"печь", "пёк", "пекла"},
    {"жечь", "жёг", "жгла"},
    {"беречь", "берёг", "берегла"},
    {"стеречь", "стерёг", "стерегла"},
    {"небречь", "небрёг", "небрегла"},
    {"речь", "рёк", "рекла"},
    {"течь", "тёк", "текла"},
    {"сечь", "сёк", "секла"},
    {"стричь", "стриг", "стригла"},
    {"стичь", "стиг", "стигла"},
    {"прячь", "пряг", "прягла"},
    // -ереть: the -еть goes.
    {"вытереть", "вытер", "вытерла"},
    {"тереть", "тёр", "тёрла"},
    {"ереть", "ер", "ерла"},
    {"шибить", "шиб", "шибла"},
    // -нуть verbs that lose their -ну- in the past.
    {"гибнуть", "гиб", "гибла"},
    {"чезнуть", "чез", "чезла"},
    {"выкнуть", "вык", "выкла"},
    {"никнуть", "ник", "никла"},
    {"стигнуть", "стиг", "стигла"},
    {"вергнуть", "верг", "вергла"},
    {"двигнуть", "двиг", "двигла"},
    {"торгнуть", "торг", "торгла"},
    {"мерзнуть", "мёрз", "мёрзла"},
    {"мёрзнуть", "мёрз", "мёрзла"},
    {"сохнуть", "сох", "сохла"},
    {"гаснуть", "гас", "гасла"},
    {"мокнуть", "мок", "мокла"},
    {"липнуть", "лип", "липла"},
    {"вязнуть", "вяз", "вязла"},
    {"глохнуть", "глох", "глохла"},
    {"слепнуть", "слеп", "слепла"},
    {"крепнуть", "креп", "крепла"},
    {"тухнуть", "тух", "тухла"},
    {"пухнуть", "пух", "пухла"},
    {"киснуть", "кис", "кисла"},
    {"тихнуть", "тих", "тихла"},
    {"виснуть", "вис", "висла"},
    {"молкнуть", "молк", "молкла"},
    {"меркнуть", "мерк", "меркла"},
    {"сякнуть", "сяк", "сякла"},
    {"стынуть", "стыл", "стыла"},
}};

bool endsWith(std::string_view s, std::string_view end) {
  return s.size() >= end.size() && s.substr(s.size() - end.size()) == end;
}

// The infinitive without -ся or -сь, and whether it had one.
std::string_view withoutReflexive(std::string_view word, bool& reflexive) {
  reflexive = false;
  for (const std::string_view r : {std::string_view("ся"), std::string_view("сь")}) {
    if (endsWith(word, r)) {
      reflexive = true;
      return word.substr(0, word.size() - r.size());
    }
  }
  return word;
}

bool plainInfinitive(std::string_view w) {
  // A letter at least before the ending: "ть" alone is no verb.
  return w.size() > 4 && (endsWith(w, "ть") || endsWith(w, "ти") || endsWith(w, "чь"));
}

// The -а of a feminine past turned into the -и of the plural.
std::string pluralOf(std::string_view feminine) {
  return std::string(feminine.substr(0, feminine.size() - std::string_view("а").size())) + "и";
}

}  // namespace

bool isInfinitive(std::string_view word) {
  bool reflexive = false;
  return plainInfinitive(withoutReflexive(word, reflexive));
}

std::string russianPast(std::string_view infinitive, PastForm form) {
  bool reflexive = false;
  const std::string_view verb = withoutReflexive(infinitive, reflexive);
  if (!plainInfinitive(verb)) return {};
  const Irregular* irregular = nullptr;
  for (const Irregular& i : irregulars) {
    if (endsWith(verb, i.ending) && (irregular == nullptr || i.ending.size() > irregular->ending.size()))
      irregular = &i;
  }
  std::string past;
  if (irregular != nullptr) {
    past = verb.substr(0, verb.size() - irregular->ending.size());
    past += form == PastForm::masculine  ? std::string(irregular->masculine)
            : form == PastForm::feminine ? std::string(irregular->feminine)
                                         : pluralOf(irregular->feminine);
  } else {
    if (!endsWith(verb, "ть")) return {};
    past = verb.substr(0, verb.size() - std::string_view("ть").size());
    past += form == PastForm::masculine ? "л" : form == PastForm::feminine ? "ла" : "ли";
  }
  // -ся after a consonant (вернулся), -сь after a vowel (вернулась).
  if (reflexive) past += form == PastForm::masculine ? "ся" : "сь";
  return past;
}

}  // namespace gloss
