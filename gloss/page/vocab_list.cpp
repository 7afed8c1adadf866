/*
 * Gathers a text's content words into a table with one row for each pair of lemma and class, in
 * the order they first came. senseOf turns a reading into an index that word takes along with the
 * displayed form, while word and separator build up the current sentence. A row new to the table
 * waits until endSentence hands it that sentence, so a sentence still open must be ended before
 * write, which gives the rows as they stand.
 */
#include "gloss/page/vocab_list.hpp"

#include "gloss/analysis/short_gloss.hpp"

namespace gloss {

namespace {

std::size_t charactersOf(std::string_view utf8) {
  std::size_t n = 0;
  for (const char c : utf8) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
  return n;
}

// The first characters of utf8, as many as n.
std::string_view firstCharacters(std::string_view utf8, std::size_t n) {
  std::size_t seen = 0;
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    // The cut falls where character n + 1 begins, so no character is split; a text of n characters
    // or fewer comes back whole.
    if ((static_cast<unsigned char>(utf8[i]) & 0xC0) != 0x80 && seen++ == n) return utf8.substr(0, i);
  }
  return utf8;
}

bool endsASentence(std::string_view c) {
  return c == "." || c == "!" || c == "?" || c == "\xD8\x9F" /* ؟ */ || c == "\xD8\x9B" /* ؛ */;
}

bool isLineEnd(std::string_view c) { return c == "\n" || c == "\r" || c == "\f" || c == "\v"; }

bool isContent(ReadingClass c) {
  return c == ReadingClass::noun || c == ReadingClass::verb || c == ReadingClass::adjective ||
         c == ReadingClass::name;
}

// A field as the file holds it: a tab or a line end becomes a blank.
void appendField(std::string_view s, PageBuffer& out) {
  for (const char c : s) out.append(c == '\t' || c == '\n' || c == '\r' ? ' ' : c);
}

}  // namespace

VocabList::VocabList(const Tables& tables, GlossText glossText) : facts_(tables, std::move(glossText)) {}

std::int32_t VocabList::senseOf(const Reading& first) {
  if (first.line == nullptr || first.gloss == nullptr) return noSense;
  // The index is entered before the sense exists and holds because nothing else joins senses_
  // until the push below. A reading that is no content word has noSense stored instead, so it is
  // not classified again.
  const auto [at, made] = senseOfGloss_.try_emplace(first.gloss, static_cast<std::int32_t>(senses_.size()));
  if (!made) return at->second;
  const Gloss& reading = *first.gloss;
  const ReadingClass c = facts_.readingClass(*first.line, reading);
  if (!isContent(c)) {
    at->second = noSense;
    return noSense;
  }
  Sense s;
  s.lemma = facts_.lemma(*first.line, reading);
  s.key = s.lemma;
  s.key.push_back('\t');
  s.key.append(readingClassName(c));
  s.readingClass = readingClassName(c);
  s.throughPlural = !reading.columns.sg.empty();
  if (!s.throughPlural) s.vocalised = reading.columns.voc;
  s.gloss = shortSense(facts_.translation(reading));
  senses_.push_back(std::move(s));
  return at->second;
}

void VocabList::word(std::string_view display, bool cut, std::int32_t sense) {
  // The text goes in before the row is queued: add may end a full sentence, and the row must get
  // the one that holds this word.
  if (cut) {
    const std::string shown = std::string(display) + "…";
    add(shown, charactersOf(shown));
  } else {
    add(display, charactersOf(display));
  }
  if (sense == noSense) return;
  Sense& s = senses_[static_cast<std::size_t>(sense)];
  bool made = false;
  if (s.row == noRow) {
    const auto [at, isNew] = rowOfLemma_.try_emplace(s.key, static_cast<std::int32_t>(rows_.size()));
    // A new row starts with throughPlural true, so the test below lets its first sense fill it,
    // whichever kind that is. Once a sense not reached through a plural has filled it, later ones
    // change only the count.
    if (isNew) rows_.push_back({s.lemma, {}, s.readingClass, {}, 0, {}, false, true});
    s.row = at->second;
    made = isNew;
  }
  Row& r = rows_[static_cast<std::size_t>(s.row)];
  // A lemma first met through a plural takes its vocalisation and sense
  // from its own line when a word is read as it.
  if (r.throughPlural && (made || !s.throughPlural)) {
    r.vocalised = s.vocalised;
    r.gloss = s.gloss;
    r.throughPlural = s.throughPlural;
  }
  ++r.count;
  if (!r.sentenceTaken) {
    r.sentenceTaken = true;
    // An index is kept, not a pointer, since rows_ may move as it grows.
    waiting_.push_back(s.row);
  }
}

void VocabList::separator(std::string_view display) {
  if (isLineEnd(display)) {
    endSentence();
    return;
  }
  const bool end = endsASentence(display);
  // A full sentence ends before the sign; a sentence begins with its first
  // word or sign, not with a blank or the end of the one before.
  if (sentenceLength_ >= sentenceCharacters) endSentence();
  // In "?!" the first sign ends the sentence and the second, finding it empty, is dropped.
  if (sentence_.empty() && (end || display == " " || display == "\t")) return;
  add(display == "\t" ? std::string_view(" ") : display, 1);
  if (end) endSentence();
}

void VocabList::add(std::string_view text, std::size_t characters) {
  // A word that does not fit begins the next sentence; one longer than a whole sentence is then
  // cut to the limit.
  if (sentenceLength_ + characters > sentenceCharacters) endSentence();
  const std::string_view kept = firstCharacters(text, sentenceCharacters - sentenceLength_);
  sentence_.append(kept);
  sentenceLength_ += kept.size() == text.size() ? characters : charactersOf(kept);
}

void VocabList::endSentence() {
  while (!sentence_.empty() && sentence_.back() == ' ') sentence_.pop_back();
  for (const std::int32_t row : waiting_) rows_[static_cast<std::size_t>(row)].sentence = sentence_;
  waiting_.clear();
  sentence_.clear();
  sentenceLength_ = 0;
}

void VocabList::write(PageBuffer& out) const {
  out.append(vocabHeader);
  for (const Row& r : rows_) {
    appendField(r.lemma, out);
    out.append('\t');
    appendField(r.vocalised, out);
    out.append('\t');
    out.append(r.readingClass);
    out.append('\t');
    appendField(r.gloss, out);
    out.append('\t');
    out.append(std::to_string(r.count));
    out.append('\t');
    appendField(r.sentence, out);
    out.append('\n');
  }
  out.flush();
}

}  // namespace gloss
