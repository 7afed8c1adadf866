#include "gloss/analysis/ranking.hpp"

#include <algorithm>
#include <array>

#include "gloss/text/utf8.hpp"
#include "gloss/text/windows1256.hpp"
#include "translator/word_key.hpp"

namespace gloss {

namespace {

// The weights. A reading's score is the sum of those that apply to it; the
// rank of its entry's line counts in every score, so a weight of 8 is worth
// a step of rank.
constexpr int rankStep = 8;                 // per step of rank (1 commonest .. 5; none given: 4)
constexpr int ownEnding = 12;               // a feminine or nisba ending taken off, a spelling put back
constexpr int functionWord = 15;            // an entry of the function words (class f, p)
constexpr int tehWithoutPronoun = -100;     // ت read as ة with no pronoun after it
constexpr int prefixWithPastEnding = -100;  // a present prefix with a past ending: no verb form
constexpr int possessive = 14;              // ي "my" after a noun stem
constexpr int nisbaAfterNoun = 14;          // ي of an adjective right after an indefinite noun
constexpr int wholeName = 24;               // a name read whole
constexpr int nameAfterIntroducer = 40;     // ... after ابن, بن, أبو, أم, بنت
constexpr int verbAfterParticle = 30;       // a verb after لم, لن, سوف, قد
constexpr int presentAfterAn = 6;           // a present-tense verb after أن, إن
constexpr int nounAfterAnna = 10;           // a noun after أنّ, إنّ
constexpr int verbAfterPreposition = -20;
constexpr int weakStemBack = 6;  // a short verb stem where the same affixes also lead to a weak one's
constexpr int cliticOffFunctionWord = 6;  // و+لا before the entry ولا
constexpr int verbBeforeBi = 5;           // بيد+ه where ب+يد+ه is a reading too
constexpr int presentOverWholeVerb = 4;   // the past stem تحفظ where ت+حفظ is a reading too
constexpr int conjVerbClauseStart = 8;    // و/ف + a bare verb where a clause starts
constexpr int faVerb = 8;                 // ف + a bare verb elsewhere
constexpr int waVerb = 3;                 // و + a bare verb elsewhere
constexpr int bareVerbClauseStart = 4;    // a bare verb where a clause starts
constexpr int agreeingFeminine = 12;      // a feminine ending after a noun of the same definiteness
constexpr int alefMaksuraBack = 3;        // the alef maksura a pronoun turned into ي put back
constexpr int markAgrees = 6;             // per vowel or shadda of the text the headword has
constexpr int markDisagrees = -15;        // per one it has otherwise

// The letters the marks of a word sit on: each letter's short vowel
// (fatha 1, damma 2, kasra 3, sukun 4; 0 none) and shadda.
struct LetterMarks {
  std::uint8_t vowel = 0;
  bool shadda = false;
};
constexpr std::size_t markedLetters = 64;
struct Marked {
  std::array<LetterMarks, markedLetters> letters{};
  std::size_t size = 0;
  bool anyMark = false;
  bool ok = false;  // every letter fitted
};

// The code points of UTF-8 text; a broken sequence gives U+FFFD.
template <typename F>
void forEachCodePoint(std::string_view s, F&& f) {
  Utf8Decoder d;
  const auto each = [&](char32_t c, std::string_view) { f(c); };
  d.feed(s, each);
  d.finish(each);
}

bool isMark(char32_t c) { return (c >= 0x064B && c <= 0x0655) || c == 0x0670 || c == 0x0640; }

Marked marksOf(std::string_view utf8) {
  Marked m;
  m.ok = true;
  forEachCodePoint(utf8, [&](char32_t c) {
    if (!isMark(c)) {
      if (m.size == markedLetters) {
        m.ok = false;
        return;
      }
      m.letters[m.size++] = {};
      return;
    }
    if (m.size == 0) return;
    LetterMarks& l = m.letters[m.size - 1];
    switch (c) {
      case 0x064E:
        l.vowel = 1;
        break;  // fatha
      case 0x064F:
        l.vowel = 2;
        break;  // damma
      case 0x0650:
        l.vowel = 3;
        break;  // kasra
      case 0x0652:
        l.vowel = 4;
        break;  // sukun
      case 0x0651:
        l.shadda = true;
        break;
      default:
        return;  // tanwin, superscript alef, hamza signs, tatweel
    }
    m.anyMark = true;
  });
  return m;
}

// A word of at most seven letters in one number, its length above them.
std::uint64_t packed(std::string_view w) {
  std::uint64_t v = 0;
  for (const char c : w) v = (v << 8) | static_cast<unsigned char>(c);
  return v | (static_cast<std::uint64_t>(w.size()) << 60);
}

std::string codedOf(std::string_view utf8, const translator::CodeTable& table) {
  std::string w;
  forEachCodePoint(utf8, [&](char32_t c) { appendWindows1256(c, w); });
  for (char& c : w) c = static_cast<char>(table[static_cast<unsigned char>(c)]);
  return w;
}

}  // namespace

Ranker::Ranker(const Tables& tables) : tables_(tables), rules_(tables) {
  const auto& code = tables.codeTable;
  const auto letter = [&](unsigned char windows1256) { return static_cast<char>(code[windows1256]); };
  ya_ = letter(0xED);
  tehMarbuta_ = letter(0xC9);
  waw_ = letter(0xE6);
  fa_ = letter(0xDD);
  alef_ = letter(0xC7);
  alefMaksura_ = letter(0xEC);
  ba_ = letter(0xC8);
  // The words that tell the next word something, alone and after و or ف.
  const auto add = [&](std::initializer_list<std::string_view> list, FollowedBy what) {
    for (const std::string_view w : list) {
      const std::string c = codedOf(w, code);
      for (const std::string& v : {c, std::string(1, waw_) + c, std::string(1, fa_) + c})
        if (v.size() <= 7) specialWords_.push_back({packed(v), what});
    }
  };
  add({"لم", "لن", "سوف", "قد", "لقد"}, {PreviousWord::verbParticle});
  add({"أن", "إن"}, {PreviousWord::an});
  // حتى stands with the openers: before a verb it begins a clause, before a
  // noun the ranking has nothing to choose.
  add({"ثم",   "لما",   "إذا",    "إذ",     "حين",     "حيث",    "كما",   "لو",    "ما",   "الذي",
       "التي", "الذين", "اللذان", "اللتان", "اللواتي", "اللاتي", "بينما", "عندما", "كلما", "حتى"},
      {PreviousWord::other, true});
  add({"في", "على", "إلى", "عن", "مع", "عند", "منذ", "لدى", "نحو", "بين", "دون", "حول", "ضد", "عبر"},
      {PreviousWord::preposition});
  add({"ابن", "بن", "أبو", "أم", "بنت"}, {PreviousWord::nameIntroducer});

  std::sort(specialWords_.begin(), specialWords_.end(),
            [](const Special& a, const Special& b) { return a.word < b.word; });
}

Cut Ranker::cutOf(std::span<const int> chain) const {
  Cut cut;
  cut.marksMap = true;
  int front = 0, back = 0;
  for (const int n : chain) {
    if (!rules_.has(n)) continue;
    const RuleCut& r = rules_.of(n);
    if (r.tehAsFeminine && cut.has(Cut::pronoun)) cut.pronounBeforeFeminine = true;
    cut.parts |= r.part;
    cut.pastEnding = cut.pastEnding || r.pastEnding;
    cut.tehAsFeminine = cut.tehAsFeminine || r.tehAsFeminine;
    cut.pronounYa = cut.pronounYa || r.pronounYa;
    cut.pronounKaf = cut.pronounKaf || r.pronounKaf;
    cut.marksMap = cut.marksMap && r.plain;
    front += r.front;
    back += r.back;
  }
  cut.front = static_cast<std::uint8_t>(std::min(front, 255));
  cut.back = static_cast<std::uint8_t>(std::min(back, 255));
  return cut;
}

FollowedBy Ranker::kindOf(WordText word, const WordResult& result, const Reading* first) const {
  const translator::DictKey key = translator::wordKey(word.analysed, tables_.codeTable);
  const std::string_view coded = key.word.view();
  if (coded.size() <= 7) {
    const std::uint64_t w = packed(coded);
    const auto it = std::lower_bound(specialWords_.begin(), specialWords_.end(), w,
                                     [](const Special& a, std::uint64_t b) { return a.word < b; });
    if (it != specialWords_.end() && it->word == w) {
      FollowedBy k = it->what;
      if (k.kind == PreviousWord::an && word.display.find("\xD9\x91") != std::string_view::npos)
        k.kind = PreviousWord::anna;
      return k;
    }
  }
  if (first == nullptr) return {};
  const char cls = static_cast<char>(tables_.dictionary.entries[first->line->entry].key.tags.byte(0));
  if (cls != 'n') return {};
  const Cut cut = cutOf(result.chainOf(*first->line));
  if (cut.has(Cut::article)) return {PreviousWord::articleNoun};
  if (cut.has(Cut::pronoun) || first->gloss->columns.pos == PartOfSpeech::name) return {};
  return {PreviousWord::indefiniteNoun};
}

bool Ranker::alsoCommonWord(const WordResult& result, const Reading& name) const {
  for (const FormLine& l : result.lines) {
    if (l.mark != translator::Mark::found || l.readings == nullptr) continue;
    if (l.form.word.view() != name.line->form.word.view()) continue;
    if (l.readings->columns.pos != PartOfSpeech::name) return true;
    for (const Gloss& h : l.readings->homographs)
      if (h.columns.pos != PartOfSpeech::name) return true;
  }
  return false;
}

namespace {

// The vowels and shaddas of the text on the stem's letters but its last,
// against those of the vocalised headword: what agrees and what does not.
int compareMarks(const Marked& text, std::size_t front, std::size_t stemSize, const Marked& voc) {
  const std::size_t n = std::min(stemSize, voc.size);
  int score = 0;
  for (std::size_t i = 0; i + 1 < n; ++i) {
    const LetterMarks& t = text.letters[front + i];
    const LetterMarks& v = voc.letters[i];
    if (t.vowel != 0 && v.vowel != 0) score += t.vowel == v.vowel ? markAgrees : markDisagrees;
    if (t.shadda) score += v.shadda ? markAgrees : markDisagrees;
    // A letter the text gives a vowel and no shadda is single.
    else if (v.shadda && t.vowel != 0)
      score += markDisagrees;
  }
  return score;
}

}  // namespace

int Ranker::ownScore(const Reading& r, const Facts& f) const {
  const Cut& cut = f.cut;
  int s = -rankStep * r.gloss->columns.rankOrDefault();
  // An ending of the word's own taken off (feminine, nisba), or a spelling
  // put back, reads it as another word than the one it is: the entry must
  // be commoner by more than a step of rank to come before the word's own.
  if (cut.has(Cut::feminine) && !cut.tehAsFeminine) s -= ownEnding;
  if (cut.has(Cut::nisba)) s -= ownEnding;
  if (cut.has(Cut::spelling) && !cut.has(Cut::pronoun)) s -= ownEnding;
  if (f.cls == 'f' || f.cls == 'p') s += functionWord;
  if (cut.tehAsFeminine && !cut.pronounBeforeFeminine) s += tehWithoutPronoun;
  if (cut.has(Cut::personPrefix) && cut.pastEnding) s += prefixWithPastEnding;
  if (cut.has(Cut::spelling) && cut.has(Cut::pronoun)) s += alefMaksuraBack;
  return s;
}

int Ranker::contextScore(const Facts& f, WordContext context, WordShape shape) const {
  const Cut& cut = f.cut;
  const PreviousWord prev = context.clauseStart ? PreviousWord::other : context.previous;
  int s = 0;
  if (f.cls == 'n') {
    // The final ي taken off a noun: as the pronoun, or as the nisba where
    // the engine reached the noun that way first (نفسي: نفس), but for a
    // stem of two letters, whose ي is as often a plural's (بني).
    if (cut.pronounYa || (cut.has(Cut::nisba) && shape.endsInYa && f.stemSize >= 3 &&
                          !cut.has(Cut::article | Cut::feminine))) {
      if (prev != PreviousWord::indefiniteNoun) s += possessive;
    } else if (prev == PreviousWord::indefiniteNoun && shape.endsInYa &&
               !cut.has(Cut::pronoun | Cut::article)) {
      s += nisbaAfterNoun;
    }
    // An adjective agrees with the noun before it: a feminine ending on a
    // word with the article right after a noun with the article. Not after
    // و, which begins another noun, and not between indefinite nouns, which
    // are as often a construct state (طرف مدينة).
    if (cut.has(Cut::feminine) && !cut.tehAsFeminine && cut.has(Cut::article) && !cut.has(Cut::conjunction) &&
        prev == PreviousWord::articleNoun)
      s += agreeingFeminine;
    if (prev == PreviousWord::anna) s += nounAfterAnna;
  }
  if (f.wholeName) {
    if (prev == PreviousWord::nameIntroducer)
      s += nameAfterIntroducer;
    else if (!f.alsoCommonWord)
      s += wholeName;
  }
  if (f.cls == 'v') {
    switch (prev) {
      case PreviousWord::verbParticle:
        s += verbAfterParticle;
        break;
      case PreviousWord::an:
        if (cut.has(Cut::personPrefix)) s += presentAfterAn;
        break;
      case PreviousWord::preposition:
        s += verbAfterPreposition;
        break;
      default:
        break;
    }
    if (cut.parts == Cut::conjunction) {
      s += context.clauseStart ? conjVerbClauseStart : shape.startsWithFa ? faVerb : waVerb;
    } else if (cut.parts == 0 && context.clauseStart) {
      s += bareVerbClauseStart;
    }
  }
  return s;
}

void Ranker::sortBy(const std::vector<int>& scores, std::vector<std::size_t>& order) {
  // By insertion, which keeps ties in place: a word has a few readings.
  order.resize(scores.size());
  for (std::size_t i = 0; i < order.size(); ++i) {
    std::size_t k = i;
    while (k > 0 && scores[order[k - 1]] < scores[i]) {
      order[k] = order[k - 1];
      --k;
    }
    order[k] = i;
  }
}

OrderClasses Ranker::rank(const WordResult& result, WordText word, WordContext context,
                          std::vector<Reading>& readings) {
  if (readings.size() < 2) return {};
  const std::size_t n = readings.size();
  facts_.clear();
  base_.clear();
  const translator::DictKey key = translator::wordKey(word.analysed, tables_.codeTable);
  const std::string_view coded = key.word.view();
  const WordShape shape{!coded.empty() && coded.back() == ya_, !coded.empty() && coded.front() == fa_};
  for (const Reading& r : readings) {
    Facts& f = facts_.emplace_back();
    f.cls = static_cast<char>(tables_.dictionary.entries[r.line->entry].key.tags.byte(0));
    f.cut = cutOf(result.chainOf(*r.line));
    f.stemSize = r.line->form.word.size();
    int own = ownScore(r, f);
    // The entry may be found again by other rules: the reading is the best
    // of its cuts (نفسي: نفس by the nisba first, then by the pronoun ي).
    for (const FormLine& l : result.lines) {
      if (l.mark != translator::Mark::foundAgain || l.entry != r.line->entry) continue;
      Facts other = f;
      other.cut = cutOf(result.chainOf(l));
      const int o = ownScore(r, other);
      if (o > own || (o == own && other.cut.pronounYa && !f.cut.pronounYa)) {
        f.cut = other.cut;
        own = o;
      }
    }
    f.wholeName = r.gloss->columns.pos == PartOfSpeech::name &&
                  f.cut.only(Cut::conjunction | Cut::preposition | Cut::article);
    f.alsoCommonWord = f.wholeName && alsoCommonWord(result, r);
    base_.push_back(own);
  }
  bool prepPronoun = false;
  for (const Facts& f : facts_) prepPronoun = prepPronoun || f.cut.has(Cut::prepPronoun);
  // What a reading is beside the others:
  // - a function word with its clitic or pronoun taken off before the whole
  //   entry of the function word with it (و+لا before ولا, في+ها before
  //   فيها), unless the word is a one-letter preposition with a pronoun (لها)
  //   or the ك is a demonstrative's (هناك);
  // - a weak verb's past stem before the short stem the same affixes leave
  //   (ي+كن: كان before كن): the short stem loses a little;
  // - a present-tense reading before a whole past stem that begins with the
  //   letter of a person prefix (ت+حفظ before تحفظ): the whole past stem
  //   loses a little; where it begins with an alef, only beside a weak verb
  //   (أ+رى: رأى before أرى), since أخذ, أكل, أمر are past stems of their own;
  // - one of the nouns of two letters that show their case by a long vowel
  //   before a pronoun (أخ before the entry أخي in أخيه, أب before أبا in
  //   أباه): the function word's entry loses its weight;
  // - بـ and a noun before a verb whose stem begins with ب (ب+يد+ه before
  //   بيد+ه): the verb loses a little.
  // The losses do not lift a verb above a noun.
  const bool alefFirst = !word.analysed.empty() && (static_cast<unsigned char>(word.analysed[0]) == 0xC7 ||
                                                    static_cast<unsigned char>(word.analysed[0]) == 0xC3);
  for (std::size_t i = 0; i < n; ++i) {
    const Cut& a = facts_[i].cut;
    bool offFunctionWord = false, shortStem = false, wholePast = false, caseOfNoun = false,
         verbKeepsBi = false;
    for (std::size_t j = 0; j < n; ++j) {
      if (i == j) continue;
      const Cut& b = facts_[j].cut;
      const char ci = facts_[i].cls, cj = facts_[j].cls;
      if ((ci == 'f' || ci == 'p') && cj == 'f' && b.parts == 0 && !prepPronoun &&
          readings[i].line->form.word.size() >= 2 &&
          (a.has(Cut::conjunction | Cut::preposition) || (a.has(Cut::pronoun) && !a.pronounKaf)))
        offFunctionWord = true;
      const std::string_view si = readings[i].line->form.word.view();
      const std::string_view sj = readings[j].line->form.word.view();
      if (ci == 'f' && cj == 'n' && a.has(Cut::pronoun) && sj.size() == 2 && si.size() == 3 &&
          si.starts_with(sj) && (si.back() == waw_ || si.back() == alef_ || si.back() == ya_))
        caseOfNoun = true;
      if (ci == 'v' && (cj == 'n' || cj == 'f') && a.front == 0 && b.has(Cut::preposition) && b.front == 1 &&
          !coded.empty() && coded[0] == ba_)
        verbKeepsBi = true;
      if (ci != 'v' || cj != 'v') continue;
      if (!a.has(Cut::weakStem) && b.has(Cut::weakStem) && a.has(Cut::personPrefix | Cut::personEnding) &&
          a.front == b.front && a.has(Cut::personPrefix) == b.has(Cut::personPrefix) &&
          a.has(Cut::personEnding) == b.has(Cut::personEnding))
        shortStem = true;
      if (a.parts == 0 && b.has(Cut::personPrefix) && (!alefFirst || b.has(Cut::weakStem))) wholePast = true;
    }
    if (offFunctionWord) base_[i] += cliticOffFunctionWord;
    if (verbKeepsBi) base_[i] -= verbBeforeBi;
    if (caseOfNoun) base_[i] -= functionWord + 1;
    if (shortStem) base_[i] -= weakStemBack;
    if (wholePast) base_[i] -= presentOverWholeVerb;
  }
  // The text's marks against each vocalised headword.
  const Marked text = marksOf(word.display);
  if (text.ok && text.anyMark && text.size == coded.size()) {
    const std::size_t size = coded.size();
    for (std::size_t i = 0; i < n; ++i) {
      const Reading& r = readings[i];
      const Cut& cut = facts_[i].cut;
      if (r.gloss->columns.voc.empty() || !cut.marksMap ||
          !cut.only(Cut::conjunction | Cut::preposition | Cut::article | Cut::pronoun | Cut::numberEnding) ||
          cut.front + cut.back > size)
        continue;
      const Marked voc = marksOf(r.gloss->columns.voc);
      if (voc.ok) base_[i] += compareMarks(text, cut.front, size - cut.front - cut.back, voc);
    }
  }
  // What each context adds to each reading; where it adds the same to
  // every reading in every context, the order is the form's own.
  bool varies = false;
  contextScores_.resize(contextCodes * n);
  for (std::size_t c = 0; c < contextCodes; ++c) {
    const WordContext wc = WordContext::fromCode(static_cast<std::uint8_t>(c));
    for (std::size_t i = 0; i < n; ++i) {
      const int v = contextScore(facts_[i], wc, shape);
      contextScores_[c * n + i] = v;
      varies = varies || v != contextScores_[i] - contextScores_[0] + contextScores_[c * n];
    }
  }
  // The order in every context; each context's class is the first context
  // with the same order.
  OrderClasses classes{};
  for (std::size_t c = 0; c < (varies ? contextCodes : 1); ++c) {
    scores_.resize(n);
    for (std::size_t i = 0; i < n; ++i) scores_[i] = base_[i] + contextScores_[c * n + i];
    sortBy(scores_, orders_[c]);
    for (std::size_t k = 0; k < c; ++k) {
      if (orders_[k] == orders_[c]) {
        classes[c] = static_cast<std::uint8_t>(k);
        break;
      }
      classes[c] = static_cast<std::uint8_t>(c);
    }
  }
  if (!varies)
    for (std::size_t c = 1; c < contextCodes; ++c) orders_[c] = orders_[0];
  const std::vector<std::size_t>& order = orders_[context.code()];
  sorted_.clear();
  for (const std::size_t i : order) sorted_.push_back(readings[i]);
  readings.swap(sorted_);
  return classes;
}

}  // namespace gloss
