// Numbers written in columns: right-aligned with blanks, never cut.
#pragma once

#include <cstddef>
#include <string>

namespace replacer {

template <typename Number>
std::string rightAligned(Number value, std::size_t width) {
  std::string digits = std::to_string(value);
  if (digits.size() < width) digits.insert(0, width - digits.size(), ' ');
  return digits;
}

}  // namespace replacer
