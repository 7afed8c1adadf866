// The reader's page: the text with each word as an interlinear block (the
// word as it stands, its short gloss under it, every gloss and the analysis
// on hover and focus), and a summary at the end. Written as the
// text is read, a section at a time (laid out by TextFlow), so its memory
// does not grow with the text.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "gloss/analysis/word_analyzer.hpp"
#include "gloss/data/analysis_tables.hpp"
#include "gloss/page/entry_glosses.hpp"
#include "gloss/page/face.hpp"
#include "gloss/page/page_buffer.hpp"
#include "gloss/page/reading_facts.hpp"
#include "gloss/page/text_flow.hpp"
#include "gloss/page/untranslated_forms.hpp"
#include "platform/checked_io.hpp"

namespace gloss {

class PageWriter final : public Face {
 public:
  PageWriter(platform::CheckedWriter& out, const Tables& tables, GlossText glossText, bool debug);

  void begin(std::string_view title) override;
  // A word block: the word as it stands, then what its analysis shows,
  // made by wordTail.
  void word(std::string_view display, bool cut, bool translated, bool known, std::string_view tail) override;
  // Ranked: the readings in their order, each with the analysis of its own
  // line; in the engine's order: each line with its glosses. A known word
  // has no short gloss.
  void wordTail(std::string_view analysed, const WordResult& result, const std::vector<Reading>& readings,
                bool ranked, bool known, std::string& out) override;
  bool tailPieces(std::string_view analysed, const WordResult& result, const std::vector<Reading>& readings,
                  const std::vector<bool>& comesFirst, std::string& out) override;
  void assembleTail(std::string_view pieces, std::span<const std::uint8_t> order, bool known,
                    std::string& out) const override;
  void separator(std::string_view display) override { flow_.separator(display); }
  // A fixed expression: its words in one <span class=x>, its gloss under them.
  void unitBegin(std::string_view lemma, std::string_view gloss) override;
  void unitEnd() override;
  void end(const PageFigures& figures, const UntranslatedForms& untranslated) override;
  platform::IoResult failure() const override { return buf_.failure(); }

 private:
  void appendStem(const translator::ShortString<25>& coded, std::string& out) const;
  void appendGloss(int entry, std::string& out);
  void appendVoc(const Gloss& reading, std::string& out);
  void appendReadings(const FormLine& line, std::string& out);
  void appendAnalysis(const FormLine& line, std::string& out);
  void appendShortGloss(std::string_view analysed, const WordResult& result, const Reading& r,
                        std::string& out);
  void appendReading(const Reading& r, std::string& out);
  void appendOtherLines(const WordResult& result, std::string& out);

  PageBuffer buf_;
  TextFlow flow_;
  GlossText glossText_;  // for the further readings of an entry, made anew each time
  bool debug_;
  // The letter each working-alphabet byte stands for, to show stems in Arabic.
  std::array<std::string, 256> stemLetters_;
  EntryGlosses glosses_;
  ReadingFacts facts_;
  std::string unitGloss_;  // the gloss of the unit open, written at its end
};

}  // namespace gloss
