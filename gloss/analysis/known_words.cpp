/*
 * Folds the lines of a word list and the words looked up in it to one coded form, so that a lookup
 * is a plain search in a set. UTF-8 input is first turned into windows-1256 bytes and then takes
 * the same fold as a word from the text. The code table is kept by read, which therefore has to
 * run before lookups can succeed. knowsWord tries the written word, the fixed expression, the
 * singular and the headword in turn.
 */
#include "gloss/analysis/known_words.hpp"

#include "gloss/text/utf8.hpp"
#include "gloss/text/windows1256.hpp"

namespace gloss {

namespace {

// The bytes the strip table deletes: the vowel marks, shadda, sukun and the
// tatweel.
bool isMarkByte(unsigned char b) {
  const char32_t c = b < 0x80 ? b : fromWindows1256(b);
  return (c >= 0x064B && c <= 0x0652) || c == 0x0640;
}

// LF is absent because read has already split the lines at it.
bool isBlank(char32_t c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f' || c == 0xA0; }

// The place (from 1) of the first invalid byte of line, or 0.
std::size_t firstInvalidByte(std::string_view line) {
  Utf8Decoder decoder;
  std::size_t at = 0;
  std::size_t bad = 0;
  const auto emit = [&](char32_t c, std::string_view raw) {
    // A U+FFFD really written in the list decodes to the same character, but its raw bytes tell it
    // from a decoding error.
    if (bad == 0 && c == replacementCharacter && raw != "\xEF\xBF\xBD") bad = at + 1;
    at += raw.size();
  };
  decoder.feed(line, emit);
  // Brings out a sequence cut off by the end of the line, which would otherwise go unnoticed.
  decoder.finish(emit);
  return bad;
}

}  // namespace

std::string KnownWords::foldWindows1256(std::string_view bytes) const {
  std::string folded;
  for (const char ch : bytes) {
    const auto b = static_cast<unsigned char>(ch);
    if (b == ' ') {
      // A run of spaces becomes one and leading ones vanish; the loop at the end takes off a
      // trailing one.
      if (!folded.empty() && folded.back() != ' ') folded.push_back(' ');
    } else if (!isMarkByte(b)) {
      folded.push_back(static_cast<char>(table_[b]));
    }
  }
  while (!folded.empty() && folded.back() == ' ') folded.pop_back();
  return folded;
}

std::string KnownWords::foldUtf8(std::string_view utf8) const {
  std::string bytes;
  Utf8Decoder decoder;
  const auto emit = [&](char32_t c, std::string_view) {
    if (isBlank(c)) {
      // Every blank becomes a plain space here, since the fold below joins only those.
      bytes.push_back(' ');
    } else {
      appendWindows1256(c, bytes);
    }
  };
  decoder.feed(utf8, emit);
  decoder.finish(emit);
  return foldWindows1256(bytes);
}

void KnownWords::read(std::string_view bytes, const translator::CodeTable& table,
                      std::vector<SkippedLine>& skipped) {
  table_ = table;
  if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
  int number = 0;
  while (!bytes.empty()) {
    const std::size_t end = bytes.find('\n');
    std::string_view line = bytes.substr(0, end);
    bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
    ++number;
    // The whole line is tested before its comment is cut off, so a bad byte inside a comment drops
    // the item too.
    if (const std::size_t bad = firstInvalidByte(line); bad != 0) {
      skipped.push_back({number, bad});
      continue;
    }
    line = line.substr(0, line.find('#'));
    std::string item = foldUtf8(line);
    // Blank lines, comments and items made only of marks fold to nothing and are not stored.
    if (!item.empty()) items_.insert(std::move(item));
  }
}

bool KnownWords::hasWritten(std::string_view windows1256) const {
  return !items_.empty() && items_.contains(foldWindows1256(windows1256));
}

bool KnownWords::hasLemma(std::string_view utf8) const {
  return !items_.empty() && items_.contains(foldUtf8(utf8));
}

bool knowsWord(const KnownWords& known, const Tables& tables, std::string_view analysed, const Reading* first,
               std::string_view unit) {
  if (known.empty()) return false;
  if (known.hasWritten(analysed)) return true;
  if (!unit.empty() && known.hasLemma(unit)) return true;
  if (first == nullptr || first->line == nullptr || first->gloss == nullptr) return false;
  if (!first->gloss->columns.sg.empty() && known.hasLemma(first->gloss->columns.sg)) return true;
  // The headword is already in coded letters, so it is looked up without folding.
  return known.hasCoded(tables.dictionary.entries[first->line->entry].key.word.view());
}

}  // namespace gloss
