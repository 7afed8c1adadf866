#include "gloss/analysis/short_gloss.hpp"

#include <cstdint>
#include <utility>

#include "gloss/analysis/russian_past.hpp"

namespace gloss {

namespace {

// The pieces of s between the separators sep that stand outside
// parentheses: "прямой, стройный (о копье, о стане)" has two synonyms.
std::vector<std::string_view> outsideParentheses(std::string_view s, std::string_view sep) {
  std::vector<std::string_view> pieces;
  int depth = 0;
  std::size_t start = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '(') ++depth;
    if (s[i] == ')' && depth > 0) --depth;
    if (depth == 0 && s[i] == sep.front() && s.compare(i, sep.size(), sep) == 0) {
      pieces.push_back(s.substr(start, i - start));
      start = i + sep.size();
      i = start - 1;
    }
  }
  pieces.push_back(s.substr(start));
  return pieces;
}

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

// A label: one word in parentheses that ends in a full stop, "(устар.)".
bool hasLabel(std::string_view sense) {
  for (std::size_t open = sense.find('('); open != std::string_view::npos; open = sense.find('(', open + 1)) {
    const std::size_t close = sense.find(')', open);
    if (close == std::string_view::npos) return false;
    const std::string_view inside = sense.substr(open + 1, close - open - 1);
    if (inside.size() > 1 && inside.back() == '.' && inside.find(' ') == std::string_view::npos) return true;
  }
  return false;
}

std::size_t letters(std::string_view s) {
  std::size_t n = 0;
  for (const char c : s) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
  return n;
}

// The alef forms are one letter to the comparison of a stem and a headword:
// texts and dictionaries write hamza on alef or leave it out.
std::string foldedAlef(std::string_view s) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const auto b = static_cast<unsigned char>(s[i]);
    const auto next = i + 1 < s.size() ? static_cast<unsigned char>(s[i + 1]) : 0;
    // U+0622, U+0623, U+0625 and U+0671 to U+0627.
    if ((b == 0xD8 && (next == 0xA2 || next == 0xA3 || next == 0xA5)) || (b == 0xD9 && next == 0xB1)) {
      out += "\xD8\xA7";
      ++i;
    } else {
      out += s[i];
    }
  }
  return out;
}

// The last letter of an Arabic word (two bytes in UTF-8) and what is before it.
std::string_view lastLetter(std::string_view s) { return s.size() >= 2 ? s.substr(s.size() - 2) : s; }

// The final alif of a defective past (مشى, دعا), which the feminine -ت
// takes the place of (مشت, دعت); a final ي stays before it (رضيت, بقيت).
bool finalAlif(std::string_view letter) { return letter == "ا" || letter == "ى"; }

struct Person {
  std::string_view who;  // empty: none told
  PastForm form = PastForm::masculine;
};

// The subject a past verb's ending tells.
Person pastPerson(std::string_view ending, std::string_view stem, std::string_view headword) {
  if (ending == "ت") {
    const std::string s = foldedAlef(stem);
    const std::string h = foldedAlef(headword);
    if (s == h) return {"я/ты/она", PastForm::masculine};
    if (h.size() > 2 && finalAlif(lastLetter(h)) && s == h.substr(0, h.size() - 2))
      return {"она", PastForm::feminine};
    return {"я/ты", PastForm::masculine};
  }
  if (ending == "تم" || ending == "تن") return {"вы", PastForm::plural};
  if (ending == "تما") return {"вы двое", PastForm::plural};
  if (ending == "نا") return {"мы", PastForm::plural};
  if (ending == "وا" || ending == "و" || ending == "ن") return {"они", PastForm::plural};
  if (ending == "ا" || ending == "تا") return {"они двое", PastForm::plural};
  return {};
}

// The subject a present verb's prefix and ending tell.
std::string_view presentPerson(std::string_view prefix, std::string_view ending) {
  const bool plural = ending == "ون" || ending == "وا" || ending == "و";
  const bool dual = ending == "ان" || ending == "ا";
  const bool feminine = ending == "ن";
  if (prefix == "ا" || prefix == "أ" || prefix == "إ" || prefix == "آ") return "я";
  if (prefix == "ن") return "мы";
  if (prefix == "ي") return plural || feminine ? "они" : dual ? "они двое" : "он";
  if (prefix == "ت") {
    if (ending == "ين" || ending == "ي") return "ты";
    return plural || feminine ? "вы" : dual ? "вы/они двое" : "ты/она";
  }
  return {};
}

enum class After : std::uint8_t { noun, verb, functionWord };

// An attached pronoun as Russian gives it after a noun (the possessive),
// after a verb (its object) or after a function word.
std::string_view pronounSense(std::string_view p, After after) {
  if (p == "ه") return "его";
  if (p == "ها") return "её";
  if (p == "هما") return "их (двоих)";
  if (p == "هم" || p == "هن") return "их";
  if (p == "ك") return after == After::noun ? "твой" : "тебя";
  if (p == "كم" || p == "كن") return after == After::noun ? "ваш" : "вас";
  if (p == "كما") return after == After::noun ? "ваш (двоих)" : "вас (двоих)";
  if (p == "ي") return after == After::noun ? "мой" : "мне";
  if (p == "ني") return "меня";
  if (p == "نا") return after == After::noun ? "наш" : "нас";
  return {};
}

std::string_view prepositionSense(std::string_view p, bool beforeVerb) {
  if (p == "ب") return "в";
  if (p == "ل" || p == "لل") return beforeVerb ? "чтобы" : "для";
  if (p == "ك") return "как";
  return {};
}

bool endsWith(std::string_view s, std::string_view end) {
  return s.size() >= end.size() && s.substr(s.size() - end.size()) == end;
}

// An adjective in the instrumental after быть agrees with the subject:
// "был полезным", "были полезными", "была полезной", "была хорошей".
std::string agreed(std::string_view adjective, PastForm form) {
  const bool hard = endsWith(adjective, "ым");
  if (form == PastForm::masculine || (!hard && !endsWith(adjective, "им")) || letters(adjective) < 4)
    return std::string(adjective);
  if (form == PastForm::plural) return std::string(adjective) + "и";
  const std::string_view stem = adjective.substr(0, adjective.size() - std::string_view("ым").size());
  const bool velar = endsWith(stem, "к") || endsWith(stem, "г") || endsWith(stem, "х");
  return std::string(stem) + (hard || velar ? "ой" : "ей");
}

// Each synonym's first infinitive (words in parentheses passed over) in its
// past form: "обращать внимание" to "обращал внимание", "не знать" to "не знал";
// after быть, the adjectives agree with it ("быть хорошим, красивым" to
// "были хорошими, красивыми").
std::string pastOf(std::string_view sense, PastForm form) {
  std::string out;
  bool afterBe = false;
  const std::vector<std::string_view> synonyms = outsideParentheses(sense, ", ");
  for (std::size_t k = 0; k < synonyms.size(); ++k) {
    if (k != 0) out += ", ";
    bool done = false;
    int depth = 0;
    std::size_t at = 0;
    const std::string_view s = synonyms[k];
    while (at <= s.size()) {
      std::size_t end = s.find(' ', at);
      if (end == std::string_view::npos) end = s.size();
      const std::string_view word = s.substr(at, end - at);
      const int before = depth;
      for (const char c : word) depth += c == '(' ? 1 : c == ')' ? -1 : 0;
      const bool plain = before == 0 && depth == 0;
      std::string past;
      if (!done && plain && isInfinitive(word)) past = russianPast(word, form);
      if (!past.empty()) {
        out += past;
        done = true;
        afterBe = word == "быть";
      } else if (afterBe && plain) {
        out += agreed(word, form);
      } else {
        out += word;
      }
      if (end == s.size()) break;
      out += ' ';
      at = end + 1;
    }
  }
  return out;
}

void addWord(std::string& out, std::string_view w) {
  if (w.empty()) return;
  if (!out.empty()) out += ' ';
  out += w;
}

// In parentheses, without parentheses of its own: "(их двоих)".
void addParenthesised(std::string& out, std::string_view w) {
  if (w.empty()) return;
  if (!out.empty()) out += ' ';
  out += '(';
  for (const char c : w) {
    if (c != '(' && c != ')') out += c;
  }
  out += ')';
}

}  // namespace

std::string_view chosenSense(std::string_view translation) {
  // The senses one after another, up to the first that will do.
  constexpr std::string_view sep = " / ";
  std::string_view first;
  bool any = false;
  int depth = 0;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= translation.size(); ++i) {
    const bool end = i == translation.size();
    if (!end) {
      if (translation[i] == '(') ++depth;
      if (translation[i] == ')' && depth > 0) --depth;
    }
    if (end ||
        (depth == 0 && translation[i] == sep.front() && translation.compare(i, sep.size(), sep) == 0)) {
      const std::string_view sense = trimmed(translation.substr(start, i - start));
      if (!any) first = sense;
      any = true;
      if (!sense.empty() && !hasLabel(sense)) return sense;
      if (end) break;
      start = i + sep.size();
      i = start - 1;
    }
  }
  return first;
}

std::string shortSense(std::string_view translation, std::size_t limit) {
  const std::vector<std::string_view> synonyms = outsideParentheses(chosenSense(translation), ", ");
  std::string out(trimmed(synonyms.front()));
  for (std::size_t k = 1; k < synonyms.size(); ++k) {
    const std::string_view next = trimmed(synonyms[k]);
    if (next.empty() || letters(out) + 2 + letters(next) > limit) break;
    out += ", ";
    out += next;
  }
  return out;
}

std::string shortGloss(const std::vector<Part>& parts, const GlossedReading& reading) {
  std::string sense = shortSense(reading.translation);
  if (sense.empty()) return {};
  std::vector<std::string_view> conjunctions, prepositions;
  std::string_view prefix, ending, pronoun, stem;
  bool future = false;
  for (const Part& p : parts) {
    switch (p.kind) {
      case PartKind::conjunction:
        conjunctions.push_back(p.letters);
        break;
      case PartKind::preposition:
        prepositions.push_back(p.letters);
        break;
      case PartKind::future:
        future = true;
        break;
      case PartKind::personPrefix:
        prefix = p.letters;
        break;
      case PartKind::stem:
        stem = p.letters;
        break;
      case PartKind::personEnding:
        ending = p.letters;
        break;
      case PartKind::pronoun:
        pronoun = p.letters;
        break;
      case PartKind::article:
      case PartKind::numberEnding:
      case PartKind::feminine:
      case PartKind::nisba:
        break;
    }
  }
  std::string out;
  for (const std::string_view c : conjunctions) {
    if (c == "و" || c == "ف") addWord(out, "и");
  }
  const bool verb = reading.readingClass == ReadingClass::verb;
  if (verb) {
    for (const std::string_view p : prepositions) addWord(out, prepositionSense(p, true));
    if (!prefix.empty()) {
      // نا is no ending of the present: it is the verb's object, "us".
      if (ending == "نا" && pronoun.empty()) std::swap(ending, pronoun);
      addParenthesised(out, presentPerson(prefix, ending));
      if (future) addWord(out, "будет");
      addWord(out, sense);
    } else {
      // نا after a past stem is its subject, "we", whatever the rules took it for.
      if (ending.empty() && pronoun == "نا") std::swap(ending, pronoun);
      const Person person = pastPerson(ending, stem, reading.headword);
      addWord(out, pastOf(sense, person.form));
      addParenthesised(out, person.who);
    }
    addWord(out, pronounSense(pronoun, After::verb));
    return out;
  }
  for (const std::string_view p : prepositions) {
    const std::string_view s = prepositionSense(p, false);
    if (!s.empty()) addWord(out, std::string(s) + " +");
  }
  addWord(out, sense);
  addParenthesised(
      out, pronounSense(pronoun,
                        reading.readingClass == ReadingClass::particle ? After::functionWord : After::noun));
  return out;
}

}  // namespace gloss
