// What a text's words become: the reader's HTML page (page_writer.hpp) or
// the table of its words (tsv_writer.hpp). WordBlocks hands a face each
// word and separator of the text; the job begins and ends it.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "gloss/analysis/reading.hpp"
#include "gloss/analysis/word_analyzer.hpp"
#include "gloss/page/untranslated_forms.hpp"
#include "platform/checked_io.hpp"

namespace gloss {

// Which face a run writes: --format=html (the default) or --format=tsv.
enum class OutputFormat : std::uint8_t { html, tsv };

// The extension of the file each face is written to: ".html", ".tsv".
inline std::string_view extensionOf(OutputFormat f) { return f == OutputFormat::tsv ? ".tsv" : ".html"; }

struct PageFigures {
  std::int64_t words = 0;
  std::int64_t translated = 0;
};

class Face {
 public:
  virtual ~Face() = default;

  virtual void begin(std::string_view title) = 0;
  // What the face writes of a word after the word itself, the same for every
  // word of the same bytes in the same context (so WordBlocks keeps it for
  // the words seen last): analysed is the word as the engine read it, result
  // its analysis, readings its readings in the order shown (orderReadings),
  // ranked whether that is the ranking's order or the engine's; known: the
  // reader knows it (--known).
  virtual void wordTail(std::string_view analysed, const WordResult& result,
                        const std::vector<Reading>& readings, bool ranked, bool known, std::string& out) = 0;
  // The pieces of the ranked tail of readings (in the order given) from
  // which assembleTail puts together the tail of any order of them in which
  // a reading marked in comesFirst comes first; false when the face has none
  // (a word whose order depends on its context is then made anew each time).
  virtual bool tailPieces(std::string_view, const WordResult&, const std::vector<Reading>&,
                          const std::vector<bool>& comesFirst, std::string&) {
    (void)comesFirst;
    return false;
  }
  // The tail of the readings of pieces in order (indices into them); known:
  // the reader knows the word as its first reading there reads it.
  virtual void assembleTail(std::string_view, std::span<const std::uint8_t>, bool, std::string&) const {}
  // A word: as it stands in the text (cut: shown in part), then its tail.
  virtual void word(std::string_view display, bool cut, bool translated, bool known,
                    std::string_view tail) = 0;
  virtual void separator(std::string_view display) = 0;
  // The words up to unitEnd() are one fixed expression (expression_list.hpp):
  // lemma is the expression as written (على الرغم من), gloss its Russian.
  // Only blanks stand between its words.
  virtual void unitBegin(std::string_view lemma, std::string_view gloss) {
    (void)lemma;
    (void)gloss;
  }
  virtual void unitEnd() {}
  virtual void end(const PageFigures& figures, const UntranslatedForms& untranslated) = 0;
  // The first failed write, or 0: what follows it is lost.
  virtual platform::IoResult failure() const = 0;
};

}  // namespace gloss
