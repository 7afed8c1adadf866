/*
 * Packs what a word can stand for into a string of three-byte items and tests such a string
 * against one item of an expression. wordItems tries the word as written first, then the lemma of
 * each analysis line that has readings, so the later lemmas are the ones dropped when the limit is
 * reached. matchesItem needs only the packed bytes, not the analysis.
 */
#include "gloss/page/expression_items.hpp"

#include "gloss/analysis/word_parts.hpp"
#include "translator/word_key.hpp"

namespace gloss {

namespace {

// The proclitic bits of the parts before the stem; the person prefix of a
// verb is its inflection, not a proclitic.
std::uint8_t procliticsOf(const std::vector<Part>& parts) {
  std::uint8_t bits = 0;
  for (const Part& p : parts) {
    if (p.kind == PartKind::stem) break;
    switch (p.kind) {
      case PartKind::conjunction:
        bits |= p.letters == "و" ? proclitic::wa : p.letters == "ف" ? proclitic::fa : proclitic::other;
        break;
      case PartKind::preposition:
        // The doubled lam is one part that holds both preposition and article, so it sets two
        // bits.
        bits |= p.letters == "ب"    ? proclitic::bi
                : p.letters == "ل"  ? proclitic::li
                : p.letters == "ك"  ? proclitic::ka
                : p.letters == "لل" ? proclitic::li | proclitic::al
                                    : proclitic::other;
        break;
      case PartKind::future:
        bits |= proclitic::sa;
        break;
      case PartKind::article:
        bits |= proclitic::al;
        break;
      case PartKind::personPrefix:
        break;
      default:
        bits |= proclitic::other;
        break;
    }
  }
  return bits;
}

void addItem(int key, std::uint8_t proclitics, std::string& out) {
  // A negative key adds nothing; the limit is 16 items of 3 bytes, 48 in all.
  if (key < 0 || out.size() >= mostWordItems * wordItemBytes) return;
  // The same key with other proclitics is a separate item, since matchesItem may accept one and
  // refuse the other.
  for (std::size_t at = 0; at < out.size(); at += wordItemBytes) {
    if (itemKey(out, at / wordItemBytes) == key && static_cast<unsigned char>(out[at + 2]) == proclitics)
      return;
  }
  out.push_back(static_cast<char>(key & 0xFF));
  out.push_back(static_cast<char>((key >> 8) & 0xFF));
  out.push_back(static_cast<char>(proclitics));
}

}  // namespace

void wordItems(const ExpressionList& list, const Tables& tables, const RuleCuts& cuts,
               std::string_view analysed, const WordResult& result, std::string& out) {
  out.clear();
  if (list.empty()) return;
  const translator::DictKey asWritten = translator::wordKey(analysed, tables.codeTable);
  if (analysed.size() <= decltype(asWritten.word)::capacity) {
    addItem(list.keyOf(asWritten.word.view(), true), 0, out);
    addItem(list.keyOf(asWritten.word.view(), false), 0, out);
  }
  for (const FormLine& line : result.lines) {
    if (line.readings == nullptr) continue;
    const int key = list.keyOf(tables.dictionary.entries[line.entry].key.word.view(), false);
    // Tested before the parts are worked out, which only a lemma with a key needs.
    if (key < 0) continue;
    addItem(key, procliticsOf(partsOf(analysed, result.chainOf(line), cuts)), out);
  }
}

bool matchesItem(std::string_view items, const ExpressionItem& item) {
  for (std::size_t n = 0; n * wordItemBytes < items.size(); ++n) {
    const auto took = static_cast<unsigned char>(items[n * wordItemBytes + 2]);
    // The item's proclitics are allowed, not required: if it allows wa and al, a reading that took
    // al or nothing matches, one that took li and al does not.
    if (itemKey(items, n) == item.key && (took & ~item.proclitics) == 0) return true;
  }
  return false;
}

}  // namespace gloss
