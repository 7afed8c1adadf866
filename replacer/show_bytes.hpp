// Table bytes as the console shows them: a control byte would move the
// cursor or end the line, so every byte below 32 appears as a point.
#pragma once

#include <string>
#include <string_view>

namespace replacer {

inline std::string showBytes(std::string_view text) {
  std::string shown(text);
  for (char& c : shown) {
    if (static_cast<unsigned char>(c) < 32) c = '.';
  }
  return shown;
}

}  // namespace replacer
