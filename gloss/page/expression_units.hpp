// The runs of words that are fixed expressions, found as the words come: a
// run of words each of which matches the expression's item, with only
// blanks between them, is handed to the face as one unit; where several
// expressions begin at a word, the longest wins. The words that might still
// begin a unit wait, at most as many as the longest expression has; the rest
// go straight on, so memory does not grow with the text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "gloss/data/expression_list.hpp"
#include "gloss/page/face.hpp"

namespace gloss {

class ExpressionUnits {
 public:
  // list: the expressions, or nullptr for none (every word goes straight on).
  ExpressionUnits(const ExpressionList* list, Face& face) : list_(list), face_(face) {}

  // A word, as WordBlocks hands it to the face, with the items it can stand
  // for (expression_items.hpp).
  void word(std::string_view display, bool cut, bool translated, bool known, std::string_view tail,
            std::string_view items);
  void separator(std::string_view display);
  // The end of the text: the words still waiting go out.
  void finish() { resolve(true); }

 private:
  // The most blanks between two words of a unit.
  static constexpr std::size_t mostBlanks = 16;

  struct Waiting {
    std::string display;
    bool cut = false;
    bool translated = false;
    bool known = false;
    std::string tail;
    std::string items;
    std::vector<std::string> blanks;  // the separators after the word, blanks all
  };

  [[nodiscard]] bool mayBegin(std::string_view items) const;
  // The words that wait go out as far as no longer expression may still
  // take them; all of them at the end of a run (last).
  void resolve(bool last);
  void emit(std::size_t words, const Expression* unit);

  const ExpressionList* list_;
  Face& face_;
  // The words waiting are the first count_; the entries after them are kept
  // for their memory.
  std::vector<Waiting> waiting_;
  std::size_t count_ = 0;
};

// Whether a separator may stand between the words of a unit: a blank, a tab
// or a no-break space.
bool isUnitBlank(std::string_view display);

}  // namespace gloss
