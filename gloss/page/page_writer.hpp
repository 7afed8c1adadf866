// The reader's page: the text with each word as an interlinear block (the
// word as it stands, its short gloss under it), the details of a word on
// hover, focus and tap, a legend of their abbreviations and a summary at
// the end. Written as the text is read, a section at a time (laid out by
// TextFlow), so its memory does not grow with the text.
//
// A word's details are written once per form, in its first block (which
// gets an id); a later block of the form carries none, and the page's small
// script copies them from the first when the word is hovered, focused or
// tapped. A later block shown otherwise than the first (other marks, or cut)
// names the word as the first shows it (data-d); one whose first reading is
// another of the readings written names its place among them (data-f). The
// first block of an untranslated form has an id, which the summary links.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "gloss/analysis/reading.hpp"
#include "gloss/analysis/word_analyzer.hpp"
#include "gloss/data/analysis_tables.hpp"
#include "gloss/page/entry_glosses.hpp"
#include "gloss/page/face.hpp"
#include "gloss/page/page_buffer.hpp"
#include "gloss/page/reading_facts.hpp"
#include "gloss/page/text_flow.hpp"
#include "gloss/page/untranslated_forms.hpp"
#include "gloss/page/written_details.hpp"
#include "platform/checked_io.hpp"

namespace gloss {

class PageWriter final : public Face {
 public:
  PageWriter(platform::CheckedWriter& out, const Tables& tables, GlossText glossText, bool debug);

  void begin(std::string_view title) override;
  // A word block: the word as it stands, its short gloss, and its details
  // or what finds them, from the tail made by wordTail.
  void word(std::string_view analysed, std::string_view display, bool cut, bool translated, bool known,
            std::string_view tail) override;
  // The readings in their order (ranked or the engine's), each with the
  // parts of its own line. A word whose order depends on its context gets
  // its tail made anew in each (no pieces): its block then names its first
  // reading among those its form's first block wrote. A known word has no
  // short gloss.
  void wordTail(std::string_view analysed, const WordResult& result, const std::vector<Reading>& readings,
                bool ranked, bool known, std::string& out) override;
  void separator(std::string_view display) override { flow_.separator(display); }
  // A fixed expression: its words in one <span class=x>, its gloss under them.
  void unitBegin(std::string_view lemma, std::string_view gloss) override;
  void unitEnd() override;
  void end(const PageFigures& figures, const UntranslatedForms& untranslated) override;
  platform::IoResult failure() const override { return buf_.failure(); }

 private:
  void appendStem(const translator::ShortString<25>& coded, std::string& out) const;
  void appendAnalysis(const FormLine& line, std::string& out) const;
  void appendReading(std::string_view analysed, const WordResult& result, const Reading& r, bool first,
                     bool partsShown, bool wrapped, std::string& out);
  void appendDetails(std::string_view analysed, const WordResult& result,
                     const std::vector<Reading>& readings, std::string& out);

  PageBuffer buf_;
  TextFlow flow_;
  GlossText glossText_;  // for the further readings of an entry, made anew each time
  bool debug_;
  // The letter each working-alphabet byte stands for, to show stems in Arabic.
  std::array<std::string, 256> stemLetters_;
  EntryGlosses glosses_;
  ReadingFacts facts_;
  WrittenDetails written_;
  std::uint32_t blocks_ = 0;  // the ids given so far
  // The key of each reading of the word whose tail is being made (its entry
  // and its place among the entry's lines), in the order shown.
  std::vector<std::uint32_t> keys_;
  std::string open_;
  std::string shown_;      // the word as its block shows it
  std::string unitGloss_;  // the gloss of the unit open, written at its end
};

}  // namespace gloss
