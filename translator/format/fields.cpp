/*
 * Splits a line at blanks and tabs, with positions counted from 1.
 */
#include "translator/format/fields.hpp"

namespace translator {

bool isBlank(std::string_view s, std::size_t i) {
  if (i < 1 || i > s.size()) return false;
  const char c = s[i - 1];
  return c == ' ' || c == '\t';
}

bool onlyBlanks(std::string_view line) {
  for (std::size_t i = 1; i <= line.size(); ++i) {
    if (!isBlank(line, i)) return false;
  }
  return true;
}

std::string_view FieldSplitter::next() {
  const std::size_t end = line_.size() + 1;  // one past the last character
  // Leaves the blank that ended the last field, or position 0 at the start.
  if (p_ < end) ++p_;
  while (p_ < end && isBlank(line_, p_)) ++p_;
  const std::size_t start = p_;
  lastStart_ = start;
  if (p_ < end) ++p_;
  while (p_ < end && !isBlank(line_, p_)) ++p_;
  // At the line's end start equals p_, giving a valid empty substr.
  return line_.substr(start - 1, p_ - start);
}

}  // namespace translator
