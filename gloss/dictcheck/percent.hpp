// The shares dictcheck reports: a percentage with two decimals.
#pragma once

#include <cstdint>
#include <string>

namespace gloss {

// part of whole in hundredths of a percent, rounded half up; "0.00" of nothing.
inline std::string percent(std::int64_t part, std::int64_t whole) {
  if (whole == 0) return "0.00";
  const std::int64_t hundredths = (part * 20000 + whole) / (2 * whole);
  std::string frac = std::to_string(hundredths % 100);
  if (frac.size() == 1) frac.insert(0, "0");
  return std::to_string(hundredths / 100) + "." + frac;
}

}  // namespace gloss
