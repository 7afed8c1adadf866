// What the reading of the text and the analysis of its words report, as
// events: the driver, word translation and the engine hand them to a
// Report, and a front end writes them as it likes. The described page and
// console are one such writer (PageWriter).
#pragma once

#include <cstdint>
#include <string_view>

#include "translator/dictionary/table.hpp"

namespace translator {

// How a looked-up form fared.
enum class Mark : std::uint8_t {
  found,       // a new entry of the word
  foundAgain,  // an entry the word has already reported
  notFound,    // no entry
};

// One looked-up form of a word.
struct AnalysisLine {
  int level;  // 1 for the word itself, one more for each derivation
  Mark mark;
  int rule;  // the rule that derived the form; 0 for the word itself
  const DictKey& form;
  int entry;                     // the entry's position in the dictionary, 0 when none
  std::string_view translation;  // the entry's translation, empty when none
};

// What goes to the operator rather than onto the page.
enum class NoticeKind : std::uint8_t {
  progress,          // bytesRead bytes of the text read
  analysisLimit,     // a derivation guard took effect in this word
  literalTemplate,   // a rule's template was taken as it stands
  unknownProcedure,  // a fitting rule has a procedure the engine does not carry out; the run stops
};

struct Notice {
  NoticeKind kind;
  std::int64_t bytesRead = 0;
  std::string_view procedure;
};

class Report {
 public:
  virtual ~Report() = default;
  // A byte of the text that is not part of a word, after the mapping of the input bytes.
  virtual void separator(char byte) = 0;
  // A word as gathered from the text, and its coded form (cut to 25 letters).
  virtual void word(std::string_view gathered, const ShortString<25>& coded) = 0;
  virtual void analysis(const AnalysisLine& line) = 0;
  virtual void notice(const Notice& notice) = 0;
};

}  // namespace translator
