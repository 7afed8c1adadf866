/*
 * Holds back words that may begin a fixed expression and passes them to the face in text order,
 * marked as a unit where one matched. word() queues a word and lets resolve() settle what it can;
 * a separator that cannot stand inside a unit, or finish(), forces the rest out. Blanks wait with
 * the word before them, so nothing overtakes a waiting word.
 */
#include "gloss/page/expression_units.hpp"

#include <algorithm>

#include "gloss/page/expression_items.hpp"

namespace gloss {

bool isUnitBlank(std::string_view d) { return d == " " || d == "\t" || d == "\xC2\xA0"; }

bool ExpressionUnits::mayBegin(std::string_view items) const {
  for (std::size_t n = 0; n * wordItemBytes < items.size(); ++n) {
    if (!list_->startingWith(itemKey(items, n)).empty()) return true;
  }
  return false;
}

void ExpressionUnits::word(std::string_view display, bool cut, bool translated, bool known,
                           std::string_view tail, std::string_view items) {
  // Once a word waits, each later one must queue too, even if it begins no expression, or it would
  // overtake.
  if (count_ == 0 && (list_ == nullptr || !mayBegin(items))) {
    face_.word(display, cut, translated, known, tail);
    return;
  }
  if (waiting_.size() == count_) waiting_.emplace_back();
  Waiting& w = waiting_[count_++];
  w.display.assign(display);
  w.cut = cut;
  w.translated = translated;
  w.known = known;
  w.tail.assign(tail);
  w.items.assign(items);
  w.blanks.clear();
  resolve(false);
}

void ExpressionUnits::separator(std::string_view display) {
  if (count_ == 0) {
    face_.separator(display);
    return;
  }
  Waiting& last = waiting_[count_ - 1];
  // One blank past mostBlanks ends the run just as a sign does.
  if (isUnitBlank(display) && last.blanks.size() < mostBlanks) {
    last.blanks.emplace_back(display);
    return;
  }
  // A sign or a line end: no unit goes on past it.
  resolve(true);
  face_.separator(display);
}

// Each round settles the first waiting word. With expressions of two, three and four words sharing
// a beginning, three matching words wait for the fourth; if that one fails, the three go out as a
// unit and the fourth is tried as a beginning.
void ExpressionUnits::resolve(bool last) {
  while (count_ > 0) {
    const Waiting& first = waiting_[0];
    std::size_t best = 0;
    std::uint32_t bestAt = 0;
    bool open = false;
    for (std::size_t n = 0; n * wordItemBytes < first.items.size(); ++n) {
      for (const std::uint32_t at : list_->startingWith(itemKey(first.items, n))) {
        const Expression& e = list_->expressions()[at];
        std::size_t k = 0;
        while (k < e.items.size() && k < count_ && matchesItem(waiting_[k].items, e.items[k])) ++k;
        if (k == e.items.size()) {
          // The longest; of two as long, the first in the file.
          if (k > best || (k == best && at < bestAt)) {
            best = k;
            bestAt = at;
          }
        } else if (k == count_) {
          open = true;  // longer than any found: the words to come decide
        }
      }
    }
    if (open && !last) return;
    // Without a match only one word goes out, so the next may begin a unit.
    emit(best == 0 ? 1 : best, best == 0 ? nullptr : &list_->expressions()[bestAt]);
  }
}

void ExpressionUnits::emit(std::size_t words, const Expression* unit) {
  if (unit != nullptr) face_.unitBegin(unit->written, unit->gloss);
  for (std::size_t i = 0; i < words; ++i) {
    const Waiting& w = waiting_[i];
    face_.word(w.display, w.cut, w.translated, w.known, w.tail);
    // Closed before the last word's blanks, which belong outside the unit.
    if (unit != nullptr && i + 1 == words) face_.unitEnd();
    for (const std::string& b : w.blanks) face_.separator(b);
  }
  // Moves the words still waiting to the front in order and the spent entries behind them, where
  // word() reuses their strings.
  std::rotate(waiting_.begin(), waiting_.begin() + static_cast<std::ptrdiff_t>(words),
              waiting_.begin() + static_cast<std::ptrdiff_t>(count_));
  count_ -= words;
}

}  // namespace gloss
