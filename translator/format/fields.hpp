// The lines of slovarh.txt and pravila.txt: fields apart by runs of blanks
// and tabs, and the lines that hold no data.
#pragma once

#include <cstddef>
#include <string_view>

#include "platform/short_string.hpp"

namespace translator {

// Whether character i (1-based) of s is a blank or a tab; false past the end.
bool isBlank(std::string_view s, std::size_t i);

// A line of the dictionary or the rule file that holds no data: an empty
// one, or one whose very first character is ";".
inline bool isCommentLine(std::string_view line) { return line.empty() || line[0] == ';'; }

// Whether the line holds nothing but blanks and tabs (true when empty).
bool onlyBlanks(std::string_view line);

// Hands out the fields of a line one after the other. A field the line has
// no more room for comes back empty, starting one past the end of the line;
// no step looks past the line's last character.
class FieldSplitter {
 public:
  explicit FieldSplitter(std::string_view line) : line_(line) {}

  std::string_view next();
  // Everything from the first character of the field next() returned last to
  // the end of the line (empty when that field was empty).
  [[nodiscard]] std::string_view restFromLast() const { return line_.substr(lastStart_ - 1); }

 private:
  std::string_view line_;
  std::size_t p_ = 0;  // 1-based, at most one past the end
  std::size_t lastStart_ = 1;
};

}  // namespace translator
