// The page and console of a run: the fixed head of the page, and the writer
// of the run's events onto the page and standard output.
#pragma once

#include <array>

#include "platform/buffered_io.hpp"
#include "platform/console.hpp"
#include "translator/rules/analysis_events.hpp"
#include "translator/text_events.hpp"
#include "translator/translit.hpp"

namespace translator {

void writePageHeader(platform::BufferedWriter& page);

// Every separator byte goes onto the page as it is, a word as its line, an
// analysis line as a trace line (a blank per level, the mark, the rule, the
// form transliterated, the tags and the entry's translation), and the
// progress and the notices as console lines. It writes what it is given:
// which lines a debug run adds is the engine's choice.
class PageWriter final : public AnalysisEvents, public TextEvents {
 public:
  PageWriter(platform::BufferedWriter& page, platform::Console& console)
      : page_(page), console_(console), translit_(translitTable()) {}

  void separator(char byte) override { page_.put(byte); }
  void word(std::string_view gathered, const ShortString<25>& coded) override;
  void progress(std::int64_t byteNumber) override;
  void analysis(const AnalysisLine& line) override;
  void notice(const Notice& notice) override;

 private:
  platform::BufferedWriter& page_;
  platform::Console& console_;
  const std::array<char, 256>& translit_;
};

}  // namespace translator
