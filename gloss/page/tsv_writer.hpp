// The table of a text's words: UTF-8, a header line, then one line per
// Arabic word in the order of the text, its fields separated by tabs and
// never quoted (a tab or line end in a field is written as a blank):
//
//   n          the word's number, from 1
//   form       the word as it stands in the text, marks kept
//   lemma      the first reading's headword (a plural's singular where the
//              data links them with sg=); empty for an untranslated word
//   vocalised  the first reading's vocalised headword (voc=), else empty
//   class      noun, verb, adjective, particle, pronoun, number or name
//   segments   the word cut by the first reading: ف+قل+ت
//   gloss      the short gloss, as under the word on the page
//   known      1 when the reader knows the word (--known), else 0
//   unit       the fixed expression the word is a word of, as written
//              (على الرغم من); empty for a word of no unit
//   readings   every reading as lemma:class:sense (its chosen sense),
//              joined by " | "
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "gloss/page/face.hpp"
#include "gloss/page/page_buffer.hpp"
#include "gloss/page/reading_facts.hpp"

namespace gloss {

// The header line of the table.
inline constexpr std::string_view tsvHeader =
    "n\tform\tlemma\tvocalised\tclass\tsegments\tgloss\tknown\tunit\treadings\n";

class TsvWriter final : public Face {
 public:
  TsvWriter(platform::CheckedWriter& out, const Tables& tables, GlossText glossText);

  void begin(std::string_view title) override;
  void wordTail(std::string_view analysed, const WordResult& result, const std::vector<Reading>& readings,
                bool ranked, bool known, std::string& out) override;
  void word(std::string_view display, bool cut, bool translated, bool known, std::string_view tail) override;
  void separator(std::string_view) override {}
  void unitBegin(std::string_view lemma, std::string_view) override;
  void unitEnd() override { unit_.clear(); }
  void end(const PageFigures& figures, const UntranslatedForms& untranslated) override;
  platform::IoResult failure() const override { return buf_.failure(); }

 private:
  PageBuffer buf_;
  ReadingFacts facts_;
  std::int64_t words_ = 0;
  std::string line_;
  std::string unit_;  // the unit open, as the unit column gives it
};

}  // namespace gloss
