// The words a reader already knows (--known FILE): Arabic words and lemmas,
// one a line, which the page then shows without a short gloss and the
// vocabulary leaves out. A line and a word are compared as the analysis
// sees them: the marks and the tatweel dropped (those the strip table takes
// off), a letter windows-1256 lacks folded to the one it has, and every letter
// through the code table, so an alef with hamza matches a bare alef where the
// code table makes them one.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "gloss/analysis/reading.hpp"
#include "gloss/analysis/word_analyzer.hpp"
#include "gloss/data/analysis_tables.hpp"
#include "translator/code_table.hpp"

namespace gloss {

// A line of the list that is not valid UTF-8, left out.
struct SkippedLine {
  int line = 0;          // from 1
  std::size_t byte = 0;  // the place of its first invalid byte in the line, from 1
};

class KnownWords {
 public:
  // Reads a list's bytes: UTF-8 (a byte-order mark at the start is passed
  // over), one word or lemma a line, '#' to the end of the line a comment,
  // blanks around an item ignored and those inside it (a fixed expression)
  // taken as one. Each line that is not valid UTF-8 is left out and noted.
  void read(std::string_view bytes, const translator::CodeTable& table, std::vector<SkippedLine>& skipped);

  [[nodiscard]] bool empty() const { return items_.empty(); }
  // The word as the analysis read it: windows-1256 bytes, marks or not.
  [[nodiscard]] bool hasWritten(std::string_view windows1256) const;
  // A lemma in Arabic letters, UTF-8 (as sg= or a fixed expression's lemma
  // writes it).
  [[nodiscard]] bool hasLemma(std::string_view utf8) const;
  // A headword already in the code table's letters (a dictionary entry's).
  [[nodiscard]] bool hasCoded(std::string_view coded) const { return items_.contains(std::string(coded)); }

 private:
  std::string foldWindows1256(std::string_view bytes) const;
  std::string foldUtf8(std::string_view utf8) const;

  translator::CodeTable table_{};
  std::unordered_set<std::string> items_;
};

// Whether the reader knows a word: as it is written (analysed: its bytes as
// the analysis read them), by the lemma of its first reading, the one shown
// first in the word's context (first: null for an untranslated word; a
// plural by its singular, sg=, and by its own headword), or by the lemma of
// the fixed expression it begins (unit, as the table's unit column gives it;
// empty when it begins none).
bool knowsWord(const KnownWords& known, const Tables& tables, std::string_view analysed, const Reading* first,
               std::string_view unit);

}  // namespace gloss
