// The described output page and console: the fixed head of the page, and
// the writer of the events of a run onto the page and standard output.
#pragma once

#include <array>

#include "platform/buffered_io.hpp"
#include "platform/console.hpp"
#include "translator/report.hpp"
#include "translator/translit.hpp"

namespace translator {

void writePageHeader(platform::BufferedWriter& page);

// Every separator byte goes onto the page as it is, a word as its line, an
// analysis line as a trace line (a blank per level, the mark, the rule, the
// form transliterated, the tags and the entry's translation), and the
// notices as console lines. It writes what it is given: which lines a debug
// run adds is the engine's choice.
class PageWriter final : public Report {
 public:
  PageWriter(platform::BufferedWriter& page, platform::Console& console)
      : page_(page), console_(console), translit_(translitTable()) {}

  void separator(char byte) override { page_.put(byte); }
  void word(std::string_view gathered, const ShortString<25>& coded) override;
  void analysis(const AnalysisLine& line) override;
  void notice(const Notice& notice) override;

 private:
  platform::BufferedWriter& page_;
  platform::Console& console_;
  const std::array<char, 256>& translit_;
};

}  // namespace translator
