#include "gloss/page/vocab_list.hpp"

#include "gloss/analysis/readings.hpp"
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

std::int32_t VocabList::rowOf(const WordResult& result) {
  orderReadings(result, readings_);
  if (readings_.empty() || readings_.front()->readings == nullptr) return noRow;
  const FormLine& first = *readings_.front();
  const Gloss& reading = *first.readings;
  const ReadingClass c = facts_.readingClass(first, reading);
  if (!isContent(c)) return noRow;
  const bool throughPlural = !reading.columns.sg.empty();
  std::string lemma = facts_.lemma(first, reading);
  std::string key = lemma;
  key.push_back('\t');
  key.append(readingClassName(c));
  const auto [at, made] = rowOfLemma_.try_emplace(std::move(key), static_cast<std::int32_t>(rows_.size()));
  if (made) {
    rows_.push_back({std::move(lemma), {}, readingClassName(c), {}, 0, {}, false, true});
  }
  Row& row = rows_[static_cast<std::size_t>(at->second)];
  // A lemma first met through a plural takes its vocalisation and sense
  // from its own line when a word is read as it.
  if (row.throughPlural && (made || !throughPlural)) {
    row.vocalised = throughPlural ? std::string() : reading.columns.voc;
    row.gloss = shortSense(facts_.translation(reading));
    row.throughPlural = throughPlural;
  }
  return at->second;
}

void VocabList::word(std::string_view display, bool cut, std::int32_t row) {
  if (cut) {
    const std::string shown = std::string(display) + "…";
    add(shown, charactersOf(shown));
  } else {
    add(display, charactersOf(display));
  }
  if (row == noRow) return;
  Row& r = rows_[static_cast<std::size_t>(row)];
  ++r.count;
  if (!r.sentenceTaken) {
    r.sentenceTaken = true;
    waiting_.push_back(row);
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
  if (sentence_.empty() && (end || display == " " || display == "\t")) return;
  add(display == "\t" ? std::string_view(" ") : display, 1);
  if (end) endSentence();
}

void VocabList::add(std::string_view text, std::size_t characters) {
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
