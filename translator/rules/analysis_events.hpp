// What the analysis of a word reports, as events: the engine hands them to
// its AnalysisEvents, and a front end writes them as it likes. The page and
// console of a translator run are one such writer (PageWriter).
#pragma once

#include <cstdint>
#include <span>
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
  // The rules that led from the word to the form, in the order they were
  // applied (the last is rule); empty for the word itself.
  std::span<const int> chain = {};
};

// What goes to the operator rather than onto the page.
enum class NoticeKind : std::uint8_t {
  analysisLimit,     // a derivation guard took effect in this word
  literalTemplate,   // a rule's template was taken as it stands
  unknownProcedure,  // a fitting rule has a procedure the engine does not carry out; the run stops
};

struct Notice {
  NoticeKind kind;
  std::string_view procedure;  // for unknownProcedure: the procedure's name
};

class AnalysisEvents {
 public:
  virtual ~AnalysisEvents() = default;
  virtual void analysis(const AnalysisLine& line) = 0;
  virtual void notice(const Notice& notice) = 0;
};

}  // namespace translator
