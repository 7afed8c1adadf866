// Numbers written in columns: right-aligned with blanks, never cut. Built on
// the stack so that the per-word and per-byte paths allocate nothing.
#pragma once

#include <cstdint>
#include <string_view>

namespace translator {

class NumberText {
 public:
  // width 0: the digits alone.
  explicit NumberText(std::int64_t value, int width = 0) {
    char digits[24];
    int n = 0;
    const bool negative = value < 0;
    std::uint64_t v = negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    do {
      digits[n++] = static_cast<char>('0' + v % 10);
      v /= 10;
    } while (v != 0);
    if (negative) digits[n++] = '-';
    if (width > static_cast<int>(sizeof(buf_))) width = sizeof(buf_);
    while (len_ + n < width) buf_[len_++] = ' ';
    while (n > 0) buf_[len_++] = digits[--n];
  }

  [[nodiscard]] std::string_view view() const { return {buf_, static_cast<std::size_t>(len_)}; }

 private:
  char buf_[48];
  int len_ = 0;
};

}  // namespace translator
