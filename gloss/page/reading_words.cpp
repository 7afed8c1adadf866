/*
 * Puts a cut word and its reading into Russian words for the details. partSenses and classAndForm
 * both begin with cutOf, which gathers the parts that bear on each other, since what an ending
 * means depends on whether a prefix stands before the stem. Both ask verbPerson for a verb's
 * subject: partSenses gives that text to the prefix or the ending, while classAndForm turns it
 * into person and number through personWords. Letters the ending tables do not know give an empty
 * view, which stays as an empty sense for a part but is left out of the form.
 */
#include "gloss/page/reading_words.hpp"

#include <array>
#include <utility>

namespace gloss {

namespace {

std::string_view conjunctionSense(std::string_view c) {
  if (c == "و") return "и";
  if (c == "ف") return "и; так, тогда";
  return {};
}

// A preposition's senses, the first being the one the short gloss takes.
std::string prepositionSenses(std::string_view p, bool beforeVerb) {
  // Asked first, because the same ل is "для, к" before a noun, while in ليكتب it is "чтобы". A
  // preposition not listed here falls through to the short gloss's own first sense.
  if (beforeVerb && (p == "ل" || p == "لل")) return "чтобы";
  if (p == "ب") return "в, с, при";
  if (p == "ل") return "для, к";
  if (p == "لل") return "для, к + арт.";
  return std::string(prepositionFirstSense(p, beforeVerb));
}

// The number a noun's ending tells.
std::string_view nounNumber(std::string_view e) {
  // و and ا are the plural and dual endings without their final ن, which Arabic drops before a
  // possessor.
  if (e == "ون" || e == "و" || e == "ات") return "мн. ч.";
  if (e == "ان" || e == "ا") return "дв. ч.";
  // Without vowel signs the sound plural and the dual look alike here, so both are named.
  if (e == "ين") return "мн. или дв. ч.";
  if (e == "تان" || e == "تين") return "дв. ч. ж. р.";
  return {};
}

// What a present verb's ending adds to the person its prefix tells.
std::string_view presentEnding(std::string_view e) {
  if (e == "ون" || e == "وا" || e == "و") return "мн. ч.";
  if (e == "ان" || e == "ا") return "дв. ч.";
  // On a noun ين tells number, on a present verb the feminine, so this table cannot be merged with
  // nounNumber.
  if (e == "ين" || e == "ي") return "ж. р.";
  if (e == "ن") return "мн. ч. ж. р.";
  return {};
}

// The person, number and gender the short gloss's subject stands for.
std::string_view personWords(std::string_view who) {
  // The keys must match verbPerson's strings to the letter; a subject not listed gives an empty
  // view, which add then skips.
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 13> table = {{
      {"я", "1 л. ед. ч."},
      {"ты", "2 л. ед. ч. ж. р."},
      {"ты/она", "2 л. или 3 л. ж. р., ед. ч."},
      {"он", "3 л. ед. ч."},
      {"она", "3 л. ед. ч. ж. р."},
      {"мы", "1 л. мн. ч."},
      {"вы", "2 л. мн. ч."},
      {"вы двое", "2 л. дв. ч."},
      {"вы/они двое", "2 или 3 л. дв. ч."},
      {"они", "3 л. мн. ч."},
      {"они двое", "3 л. дв. ч."},
      {"я/ты", "1 или 2 л. ед. ч."},
      {"я/ты/она", "1, 2 л. или 3 л. ж. р., ед. ч."},
  }};
  for (const auto& [w, words] : table) {
    if (w == who) return words;
  }
  return {};
}

std::string_view className(const DescribedReading& r) {
  // The pos column is finer, so it goes first; without it the coarse class decides. A noun without
  // pos is then just "имя", which leaves open whether it is a noun or an adjective.
  switch (r.pos) {
    case PartOfSpeech::noun:
      return "имя сущ.";
    case PartOfSpeech::adjective:
      return "прил.";
    case PartOfSpeech::participle:
      return "прич.";
    case PartOfSpeech::masdar:
      return "масдар";
    case PartOfSpeech::number:
      return "числ.";
    case PartOfSpeech::name:
      return "имя собств.";
    case PartOfSpeech::verb:
      return "глаг.";
    case PartOfSpeech::particle:
      return "част.";
    case PartOfSpeech::pronoun:
      return "мест.";
    case PartOfSpeech::preposition:
      return "предл.";
    case PartOfSpeech::conjunction:
      return "союз";
    case PartOfSpeech::adverb:
      return "нареч.";
    case PartOfSpeech::interjection:
      return "межд.";
    case PartOfSpeech::none:
      break;
  }
  switch (r.glossed.readingClass) {
    case ReadingClass::verb:
      return "глаг.";
    case ReadingClass::number:
      return "числ.";
    case ReadingClass::particle:
      return "служ. сл.";
    default:
      return "имя";
  }
}

// Empty words leave out as it was, so a lookup that found nothing can be passed in without a stray
// comma.
void add(std::string& out, std::string_view words) {
  if (words.empty()) return;
  if (!out.empty()) out += ", ";
  out += words;
}

// The views borrow the letters of the parts given to cutOf, so a Cut must not outlive them.
struct Cut {
  std::string_view prefix, ending, pronoun, number;
  bool future = false, feminine = false, nisba = false;
};

// Conjunction, preposition, article and stem are passed over; should a kind occur twice, the last
// part wins.
Cut cutOf(const std::vector<Part>& parts) {
  Cut c;
  for (const Part& p : parts) {
    switch (p.kind) {
      case PartKind::personPrefix:
        c.prefix = p.letters;
        break;
      case PartKind::personEnding:
        c.ending = p.letters;
        break;
      case PartKind::pronoun:
        c.pronoun = p.letters;
        break;
      case PartKind::numberEnding:
        c.number = p.letters;
        break;
      case PartKind::future:
        c.future = true;
        break;
      case PartKind::feminine:
        c.feminine = true;
        break;
      case PartKind::nisba:
        c.nisba = true;
        break;
      default:
        break;
    }
  }
  return c;
}

}  // namespace

std::vector<PartSense> partSenses(const std::vector<Part>& parts, const DescribedReading& reading) {
  const bool verb = reading.glossed.readingClass == ReadingClass::verb;
  const Cut cut = cutOf(parts);
  // نا after a past stem without another ending is its subject.
  const bool weAsSubject = verb && cut.prefix.empty() && cut.ending.empty() && cut.pronoun == "نا";
  // Empty for anything but a verb, so a person prefix on another class gets no sense.
  const std::string_view person = verb ? verbPerson(parts, reading.glossed.headword) : std::string_view{};
  std::vector<PartSense> out;
  for (const Part& p : parts) {
    std::string sense;
    switch (p.kind) {
      case PartKind::conjunction:
        sense = conjunctionSense(p.letters);
        break;
      case PartKind::preposition:
        sense = prepositionSenses(p.letters, verb);
        break;
      case PartKind::future:
        sense = "буд. вр.";
        break;
      case PartKind::article:
        sense = "арт.";
        break;
      case PartKind::personPrefix:
        sense = person;
        break;
      case PartKind::stem:
        // A part gets the first sense alone: "сказать, говорить / полагать" becomes "сказать".
        sense = shortSense(reading.glossed.translation, 0);
        break;
      // In كتبت there is no prefix, so ت carries the whole subject, "я/ты/она"; in يقولون the
      // prefix ي already has "они", and ون gets just "мн. ч.".
      case PartKind::personEnding:
        // The present's person is told by its prefix, the ending adds number
        // or gender; نا, which ends no present, is its object.
        sense = cut.prefix.empty()  ? std::string(person)
                : p.letters == "نا" ? std::string("нас")
                                    : std::string(presentEnding(p.letters));
        break;
      case PartKind::numberEnding:
        sense = nounNumber(p.letters);
        break;
      case PartKind::feminine:
        sense = "ж. р.";
        break;
      case PartKind::nisba:
        sense = "относ.";
        break;
      case PartKind::pronoun:
        // كتبنا has neither prefix nor person ending, so نا is "мы"; with either of them the
        // pronoun goes to attachedPronounSense instead.
        sense = weAsSubject ? "мы" : attachedPronounSense(p.letters, reading.glossed.readingClass);
        break;
    }
    // Pushed even when the sense is empty, so out[i] describes parts[i].
    out.push_back({p.kind, p.letters, std::move(sense)});
  }
  return out;
}

// The class word follows pos where there is one, but the branches below follow readingClass, so
// the form's details do not depend on the pos column.
std::string classAndForm(const std::vector<Part>& parts, const DescribedReading& reading) {
  std::string out(className(reading));
  const Cut cut = cutOf(parts);
  if (reading.glossed.readingClass == ReadingClass::verb) {
    // س stands before a person prefix, so the future has to be asked before the present: سيكتبه
    // would otherwise come out as "наст.-буд. вр.".
    if (cut.future) {
      add(out, "буд. вр.");
    } else {
      add(out, cut.prefix.empty() ? "прош. вр." : "наст.-буд. вр.");
    }
    // The headword matters to the person: the stem قل differs from قال, which gives "я/ты", while
    // كتب equals its headword and ت can then be "она" too.
    const std::string_view who = verbPerson(parts, reading.glossed.headword);
    // A past stem without an ending is the third person masculine.
    add(out, who.empty() && cut.prefix.empty() ? "3 л. ед. ч." : personWords(who));
    return out;
  }
  // A function word gets its class alone, even with a pronoun attached, as in عليها.
  if (reading.glossed.readingClass == ReadingClass::particle) return out;
  // A named singular already says plural, so the number ending is not consulted: الدول gives "имя
  // сущ., мн. ч. от دولة". className never returns an empty view, so the comma can be written
  // directly.
  if (!reading.singular.empty()) {
    out += ", мн. ч. от ";
    out += reading.singular;
  } else {
    add(out, nounNumber(cut.number));
  }
  if (cut.feminine) add(out, "ж. р.");
  if (cut.nisba) add(out, "относ.");
  return out;
}

const std::vector<Abbreviation>& readingLegend() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid. A new abbreviation in className or the ending tables needs its line here, or the reader
  // meets it unexplained.
  static const std::vector<Abbreviation> legend = {
      {"имя", "имя (существительное или прилагательное)"},
      {"сущ.", "существительное"},
      {"прил.", "прилагательное"},
      {"прич.", "причастие"},
      {"масдар", "отглагольное имя"},
      {"имя собств.", "имя собственное"},
      {"числ.", "числительное"},
      {"глаг.", "глагол"},
      {"мест.", "местоимение"},
      {"предл.", "предлог"},
      {"част.", "частица"},
      {"нареч.", "наречие"},
      {"межд.", "междометие"},
      {"служ. сл.", "служебное слово (частица, предлог, союз или местоимение)"},
      {"прош. вр.", "прошедшее время"},
      {"наст.-буд. вр.", "настояще-будущее время"},
      {"буд. вр.", "будущее время (приставка س)"},
      {"л.", "лицо (1 л. — я, мы; 2 л. — ты, вы; 3 л. — он, она, они)"},
      {"ед. ч.", "единственное число"},
      {"дв. ч.", "двойственное число"},
      {"мн. ч.", "множественное число"},
      {"ж. р.", "женский род"},
      {"арт.", "определённый артикль ال"},
      {"относ.", "относительное прилагательное (нисба, окончание ي)"},
  };
  return legend;
}

}  // namespace gloss
