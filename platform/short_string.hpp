// A counted byte string of bounded capacity, the way the programs keep their
// short strings: assigning a longer value keeps its first N bytes.
#pragma once

#include <algorithm>
#include <array>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace platform {

// Unsigned byte order; a proper prefix is smaller.
inline int compareBytes(std::string_view a, std::string_view b) {
  const std::size_t n = std::min(a.size(), b.size());
  const int c = n == 0 ? 0 : std::memcmp(a.data(), b.data(), n);  // memcmp compares as unsigned char
  if (c != 0) return c < 0 ? -1 : 1;
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

template <std::size_t N>
class ShortString {
  static_assert(N >= 1 && N <= 255, "short strings hold at most 255 bytes");

 public:
  static constexpr std::size_t capacity = N;

  ShortString() = default;
  ShortString(std::string_view s) { assign(s); }  // NOLINT(google-explicit-constructor)
  template <std::size_t M>
  ShortString(const ShortString<M>& s) {  // NOLINT(google-explicit-constructor)
    assign(s.view());
  }

  void assign(std::string_view s) {
    len_ = static_cast<std::uint8_t>(std::min(s.size(), N));
    if (len_ != 0) std::memcpy(bytes_.data(), s.data(), len_);
  }
  ShortString& operator=(std::string_view s) {
    assign(s);
    return *this;
  }

  // Appends when there is room; returns false (and drops the byte) when full.
  bool push_back(char c) {
    if (len_ == N) return false;
    bytes_[len_++] = c;
    return true;
  }
  // Appends as much of s as fits.
  void append(std::string_view s) {
    const std::size_t n = std::min(s.size(), N - len_);
    if (n != 0) std::memcpy(bytes_.data() + len_, s.data(), n);
    len_ = static_cast<std::uint8_t>(len_ + n);
  }
  void clear() { len_ = 0; }
  // Keeps the first n bytes (no effect when n >= size()).
  void truncate(std::size_t n) {
    if (n < len_) len_ = static_cast<std::uint8_t>(n);
  }

  [[nodiscard]] std::size_t size() const { return len_; }
  [[nodiscard]] bool empty() const { return len_ == 0; }
  [[nodiscard]] const char* data() const { return bytes_.data(); }
  [[nodiscard]] char* data() { return bytes_.data(); }
  [[nodiscard]] std::string_view view() const { return {bytes_.data(), len_}; }
  [[nodiscard]] std::string str() const { return std::string(view()); }

  // 0-based access; the caller keeps i below size().
  char operator[](std::size_t i) const { return bytes_[i]; }
  char& operator[](std::size_t i) { return bytes_[i]; }
  [[nodiscard]] unsigned char byte(std::size_t i) const { return static_cast<unsigned char>(bytes_[i]); }

  friend bool operator==(const ShortString& a, const ShortString& b) { return a.view() == b.view(); }
  friend std::strong_ordering operator<=>(const ShortString& a, const ShortString& b) {
    return compareBytes(a.view(), b.view()) <=> 0;
  }

 private:
  std::uint8_t len_ = 0;
  std::array<char, N> bytes_{};
};

}  // namespace platform
