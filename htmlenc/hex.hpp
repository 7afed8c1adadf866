// Fixed-width upper-case hexadecimal, as the console report prints positions
// and bytes.
#pragma once

#include <array>
#include <cstdint>

namespace htmlenc {

inline constexpr std::array<char, 16> hexDigits = {'0', '1', '2', '3', '4', '5', '6', '7',
                                                   '8', '9', 'A', 'B', 'C', 'D', 'E', 'F'};

// Returns the digits without a terminating zero, so callers have to take the length from the
// array.
constexpr std::array<char, 2> hexByte(std::uint8_t b) { return {hexDigits[b >> 4], hexDigits[b & 0xF]}; }

constexpr std::array<char, 4> hexWord(std::uint16_t w) {
  const auto hi = hexByte(static_cast<std::uint8_t>(w >> 8));
  const auto lo = hexByte(static_cast<std::uint8_t>(w & 0xFF));
  return {hi[0], hi[1], lo[0], lo[1]};
}

// Splits the value into halves, high one first: 0x00011170 gives "0001" and "1170". Leading zeros
// stay, which keeps the width at eight.
constexpr std::array<char, 8> hexLong(std::uint32_t l) {
  const auto hi = hexWord(static_cast<std::uint16_t>(l >> 16));
  const auto lo = hexWord(static_cast<std::uint16_t>(l & 0xFFFF));
  return {hi[0], hi[1], hi[2], hi[3], lo[0], lo[1], lo[2], lo[3]};
}

}  // namespace htmlenc
