#include "gloss/dictcheck/lemma_match.hpp"

#include <algorithm>

namespace gloss {

namespace {

// The words of the mapping in UTF-8.
const std::vector<std::vector<std::string_view>> demonstrativeForms = {
    // الذي التي الذين اللذان اللذين اللتان اللتين اللاتي اللائي اللواتي
    {"\u0627\u0644\u0630\u064A", "\u0627\u0644\u062A\u064A", "\u0627\u0644\u0630\u064A\u0646",
     "\u0627\u0644\u0644\u0630\u0627\u0646", "\u0627\u0644\u0644\u0630\u064A\u0646",
     "\u0627\u0644\u0644\u062A\u0627\u0646", "\u0627\u0644\u0644\u062A\u064A\u0646",
     "\u0627\u0644\u0644\u0627\u062A\u064A", "\u0627\u0644\u0644\u0627\u0626\u064A",
     "\u0627\u0644\u0644\u0648\u0627\u062A\u064A"},
    // هذا هذه هذي هذان هذين هاتان هاتين هؤلاء
    {"\u0647\u0630\u0627", "\u0647\u0630\u0647", "\u0647\u0630\u064A", "\u0647\u0630\u0627\u0646",
     "\u0647\u0630\u064A\u0646", "\u0647\u0627\u062A\u0627\u0646", "\u0647\u0627\u062A\u064A\u0646",
     "\u0647\u0624\u0644\u0627\u0621"},
    // ذلك تلك ذاك ذانك تانك أولئك
    {"\u0630\u0644\u0643", "\u062A\u0644\u0643", "\u0630\u0627\u0643", "\u0630\u0627\u0646\u0643",
     "\u062A\u0627\u0646\u0643", "\u0623\u0648\u0644\u0626\u0643"},
};

// ب ل ك
const std::vector<std::string_view> prepositionLetters = {"\u0628", "\u0644", "\u0643"};

// ه ها هما هم هن ك كما كم كن ي ني نا
const std::vector<std::string_view> attachedPronouns = {
    "\u0647",       "\u0647\u0627", "\u0647\u0645\u0627", "\u0647\u0645",
    "\u0647\u0646", "\u0643",       "\u0643\u0645\u0627", "\u0643\u0645",
    "\u0643\u0646", "\u064A",       "\u0646\u064A",       "\u0646\u0627"};

// The forms of a lemma's own that an entry may have, written as what the
// lemma ends in and what the headword ends in instead: no plurals, so an
// entry of them does not name the lemma.
struct OwnForm {
  std::string_view lemmaEnd, headwordEnd;
  bool dropAlef = false;    // the lemma's first alef is not in the headword
  bool numberOnly = false;  // only of a number
};

const std::vector<OwnForm> ownForms = {
    {"", "\u0629"},                     // the feminine: خاص خاصة
    {"", "\u064A\u0629"},               // the feminine of a nisba or a defective word: ثان ثانية
    {"", "\u064A"},                     // the nisba, the genitive of أب: مال مالي
    {"", "\u0649"},                     // the feminine فعلى: أول أولى
    {"", "\u0648"},                     // the nominative of أب, أخ: أبو
    {"", "\u0627"},                     // their accusative: أبا
    {"", "\u0649", true},               // the feminine of an elative: أكبر كبرى
    {"", "\u0627\u0621", true},         // the feminine of a colour: أخضر خضراء
    {"", "", true},                     // the same word without its alef: امرأة مرأة
    {"\u0648", "\u064A"},               // ذو ذي
    {"\u0648", "\u0627"},               // ذو ذا
    {"\u0648", "\u0627\u062A"},         // ذو ذات
    {"\u0629", "", false, true},        // a number said of a feminine noun: ثلاثة ثلاث
    {"\u064A\u0629", "", false, true},  // ثمانية ثمان
    // The dual and the sound plural in another case or construct: اثنان اثنين اثني.
    {"\u0627\u0646", "\u064A\u0646"},
    {"\u064A\u0646", "\u0627\u0646"},
    {"\u0648\u0646", "\u064A\u0646"},
    {"\u064A\u0646", "\u0648\u0646"},
    {"\u0627\u0646", "\u0627"},
    {"\u0627\u0646", "\u064A"},
    {"\u064A\u0646", "\u064A"},
    {"\u0648\u0646", "\u0648"},
    {"\u0648\u0646", "\u064A"},
};

}  // namespace

bool classFits(WordClass annotated, char entryClass) {
  switch (entryClass) {
    case 'f':
      return true;
    case 'n':
      return annotated == WordClass::noun || annotated == WordClass::adjective ||
             annotated == WordClass::name || annotated == WordClass::number;
    case 't':
      return annotated == WordClass::number;
    case 'v':
      return annotated == WordClass::verb;
    case 'p':
      return annotated == WordClass::particle;
    default:
      return false;
  }
}

LemmaMapping::LemmaMapping(const std::function<CodedWord(std::string_view utf8)>& code) {
  for (const auto& forms : demonstrativeForms) {
    std::vector<CodedWord>& coded = demonstratives_.emplace_back();
    for (const std::string_view f : forms) coded.push_back(code(f));
  }
  for (const std::string_view p : prepositionLetters) prepositions_.push_back(code(p));
  for (const std::string_view p : attachedPronouns) pronouns_.push_back(code(p));
  const CodedWord wa = code("\u0648"), fa = code("\u0641"), al = code("\u0627\u0644");
  for (const CodedWord& conjunction : {CodedWord(), wa, fa}) {
    for (const CodedWord& preposition : {CodedWord(), prepositions_[0], prepositions_[1], prepositions_[2]}) {
      proclitics_.push_back(conjunction + preposition);
      proclitics_.push_back(conjunction + preposition + al);
    }
    proclitics_.push_back(conjunction + prepositions_[1] + code("\u0644"));  // لل: ل + ال
  }
  enclitics_.emplace_back();
  enclitics_.insert(enclitics_.end(), pronouns_.begin(), pronouns_.end());
  enclitics_.push_back(code("\u0627"));
  for (const std::string_view w : {"\u0627", "\u0648", "\u064A", "\u0649", "\u0621"}) weak_ += code(w);
  const auto letter = [&](std::string_view utf8) {
    const CodedWord c = code(utf8);
    return c.size() == 1 ? c[0] : '\0';
  };
  alef_ = letter("\u0627");
  taMarbuta_ = letter("\u0629");
  teh_ = letter("\u062A");
  for (const OwnForm& f : ownForms)
    ownForms_.push_back({code(f.lemmaEnd), code(f.headwordEnd), f.dropAlef, f.numberOnly});
}

std::vector<std::string_view> LemmaMapping::headwordsOf(std::string_view lemma) const {
  for (const auto& forms : demonstratives_) {
    if (forms.front() == lemma) return {forms.begin(), forms.end()};
  }
  return {lemma};
}

bool LemmaMapping::names(const CodedAnnotation& word, const EntryReading& entry) const {
  if (!classFits(word.wordClass, entry.wordClass)) return false;
  for (const std::string_view h : headwordsOf(word.lemma)) {
    if (entry.headword == h) return true;
  }
  if (oneLetterPreposition(word, entry)) return true;
  if (entry.singular) return *entry.singular == word.lemma;
  const bool number = word.wordClass == WordClass::number;
  const bool nominal = number || word.wordClass == WordClass::noun || word.wordClass == WordClass::adjective;
  return nominal && entry.wordClass == 'n' && pluralOfLemma(word.form, word.lemma, entry.headword, number);
}

bool LemmaMapping::oneLetterPreposition(const CodedAnnotation& word, const EntryReading& entry) const {
  if (word.wordClass != WordClass::particle ||
      std::find(prepositions_.begin(), prepositions_.end(), word.lemma) == prepositions_.end())
    return false;
  const std::string_view h = entry.headword;
  if (h.size() <= word.lemma.size() || h.substr(0, word.lemma.size()) != word.lemma) return false;
  return std::find(pronouns_.begin(), pronouns_.end(), h.substr(word.lemma.size())) != pronouns_.end();
}

std::string LemmaMapping::rootLetters(std::string_view word) const {
  if (!word.empty() && (word.back() == taMarbuta_ || word.back() == teh_)) word.remove_suffix(1);
  std::string root;
  for (const char c : word) {
    if (weak_.find(c) != std::string::npos) continue;
    if (root.empty() || root.back() != c) root.push_back(c);
  }
  return root;
}

bool LemmaMapping::standsInForm(std::string_view form, std::string_view headword) const {
  for (const CodedWord& before : proclitics_) {
    if (form.substr(0, before.size()) != before) continue;
    const std::string_view rest = form.substr(before.size());
    for (const CodedWord& after : enclitics_) {
      if (rest.size() != headword.size() + after.size() || rest.substr(headword.size()) != after) continue;
      const std::string_view stem = rest.substr(0, headword.size());
      if (stem == headword) return true;
      // The ta marbuta is written ت before a pronoun: إخوته.
      if (!after.empty() && !stem.empty() && headword.back() == taMarbuta_ && stem.back() == teh_ &&
          stem.substr(0, stem.size() - 1) == headword.substr(0, headword.size() - 1))
        return true;
    }
  }
  return false;
}

bool LemmaMapping::otherFormOfLemma(std::string_view lemma, std::string_view headword, bool number) const {
  for (const EndingSwap& e : ownForms_) {
    if (e.numberOnly && !number) continue;
    std::string_view l = lemma;
    if (e.dropAlef) {
      if (l.empty() || l[0] != alef_) continue;
      l.remove_prefix(1);
    }
    if (!l.ends_with(e.lemmaEnd) || !headword.ends_with(e.headwordEnd)) continue;
    if (l.substr(0, l.size() - e.lemmaEnd.size()) ==
        headword.substr(0, headword.size() - e.headwordEnd.size()))
      return true;
  }
  return false;
}

bool LemmaMapping::pluralOfLemma(std::string_view form, std::string_view lemma, std::string_view headword,
                                 bool number) const {
  // A form that is the lemma itself with its clitics is no plural of it.
  if (headword == lemma || standsInForm(form, lemma) || otherFormOfLemma(lemma, headword, number))
    return false;
  const std::string root = rootLetters(lemma);
  return !root.empty() && rootLetters(headword) == root && standsInForm(form, headword);
}

void HeadwordIndex::add(std::string_view headword, char wordClass) {
  keys_.insert(std::string(headword) + wordClass);
  classes_.set(static_cast<unsigned char>(wordClass));
}

bool HeadwordIndex::has(std::string_view headword, char wordClass) const {
  return keys_.contains(std::string(headword) + wordClass);
}

bool HeadwordIndex::hasLemma(const LemmaMapping& mapping, std::string_view lemma, WordClass annotated) const {
  for (const std::string_view h : mapping.headwordsOf(lemma)) {
    for (std::size_t c = 0; c < classes_.size(); ++c) {
      const char cls = static_cast<char>(c);
      if (classes_.test(c) && classFits(annotated, cls) && has(h, cls)) return true;
    }
  }
  return false;
}

}  // namespace gloss
