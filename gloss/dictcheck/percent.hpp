// The shares dictcheck reports: a percentage with two decimals.
#pragma once

#include <cstdint>
#include <string>

namespace gloss {

// part of whole in hundredths of a percent, rounded half up; "0.00" of nothing.
inline std::string percent(std::int64_t part, std::int64_t whole) {
  if (whole == 0) return "0.00";
  const std::int64_t hundredths = (part * 20000 + whole) / (2 * whole);
  const std::int64_t frac = hundredths % 100;
  return std::to_string(hundredths / 100) + (frac < 10 ? ".0" : ".") + std::to_string(frac);
}

}  // namespace gloss
