// Helpers of the hostile-input tests: large inputs are built in memory, and
// so are the results they must give, from the format alone.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace hostile {

// Inputs of the hostile tests are this large; the benchmark takes them ten
// times larger.
inline constexpr std::size_t bigSize = 10'000'000;

inline std::string repeat(std::string_view s, std::size_t times) {
  std::string r;
  r.reserve(s.size() * times);
  for (std::size_t i = 0; i < times; ++i) r.append(s);
  return r;
}

inline std::string hex(std::uint32_t value, int digits) {
  static constexpr char d[] = "0123456789ABCDEF";
  std::string s(static_cast<std::size_t>(digits), '0');
  for (int i = digits - 1; i >= 0; --i, value >>= 4) s[static_cast<std::size_t>(i)] = d[value & 0xF];
  return s;
}

inline std::string rightAligned(std::uint64_t n, std::size_t width) {
  std::string s = std::to_string(n);
  if (s.size() < width) s.insert(0, width - s.size(), ' ');
  return s;
}

}  // namespace hostile
