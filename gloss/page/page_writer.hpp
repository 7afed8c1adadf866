// The reader's page: the text with each word as an interlinear block (the
// word as it stands, its first gloss under it, the other glosses and the
// analysis on hover and focus), and a summary at the end. Written as the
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

#include "gloss/analysis/reading.hpp"
#include "gloss/analysis/word_analyzer.hpp"
#include "gloss/data/analysis_tables.hpp"
#include "gloss/page/entry_glosses.hpp"
#include "gloss/page/page_buffer.hpp"
#include "gloss/page/text_flow.hpp"
#include "gloss/page/untranslated_forms.hpp"
#include "platform/checked_io.hpp"

namespace gloss {

struct PageFigures {
  std::int64_t words = 0;
  std::int64_t translated = 0;
};

class PageWriter {
 public:
  PageWriter(platform::CheckedWriter& out, const Tables& tables, GlossText glossText, bool debug);

  void begin(std::string_view title);
  // A word block: the word as it stands, then what its analysis shows,
  // made by wordTail (the same for every word of the same bytes).
  void word(std::string_view display, bool cut, bool translated, std::string_view tail);
  // readings: the word's readings in the order shown (orderReadings);
  // ranked: in the ranking's order, each reading with its own analysis,
  // else in the engine's, each line with its glosses.
  void wordTail(const WordResult& result, const std::vector<Reading>& readings, bool ranked,
                std::string& out);
  // The pieces of a ranked tail, readings in the order given, so that the
  // tail of any order of them can be put together without the analysis:
  // into out; false (out unusable) when a word has fewer than two readings
  // or pieces too long for them.
  bool tailParts(const WordResult& result, const std::vector<Reading>& readings, std::string& out);
  // The ranked tail of the readings of parts in order (indices into them).
  static void assembleTail(std::string_view parts, std::span<const std::uint8_t> order, std::string& out);
  void separator(std::string_view display) { flow_.separator(display); }
  void end(const PageFigures& figures, const UntranslatedForms& untranslated);
  // The first failed write of the page, or 0: what follows it is lost.
  platform::IoResult failure() const { return buf_.failure(); }

 private:
  void appendStem(const translator::ShortString<25>& coded, std::string& out) const;
  void appendGloss(int entry, std::string& out);
  void appendVoc(const Gloss& reading, std::string& out);
  void appendReadings(const FormLine& line, bool first, std::string& out);
  void appendAnalysis(const FormLine& line, std::string& out);
  void appendOtherLines(const WordResult& result, std::string& out);
  void appendRankedTail(const WordResult& result, const std::vector<Reading>& readings, std::string& out);

  PageBuffer buf_;
  TextFlow flow_;
  GlossText glossText_;  // for the further readings of an entry, made anew each time
  bool debug_;
  // The letter each working-alphabet byte stands for, to show stems in Arabic.
  std::array<std::string, 256> stemLetters_;
  EntryGlosses glosses_;
};

}  // namespace gloss
