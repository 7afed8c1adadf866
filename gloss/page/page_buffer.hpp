// The bytes of a page on their way to its file: gathered in one block of
// fixed size and written straight from it when it fills; a piece longer
// than the block goes out from where it lies, or escaped a part at a time,
// so the block never grows. A failed write sticks: the bytes after it are
// dropped, and failure() tells it.
#pragma once

#include <cstddef>
#include <cstring>
#include <memory>
#include <string_view>

#include "gloss/page/html_text.hpp"
#include "platform/checked_io.hpp"

namespace gloss {

class PageBuffer {
 public:
  static constexpr std::size_t defaultCapacity = std::size_t{1} << 18;

  // capacity: at least maxEscapedBytes.
  explicit PageBuffer(platform::CheckedWriter& out, std::size_t capacity = defaultCapacity)
      : out_(out), capacity_(capacity), bytes_(new char[capacity_]) {}

  void append(std::string_view s) {
    if (s.size() > capacity_ - size_) {
      appendLong(s);
      return;
    }
    std::memcpy(bytes_.get() + size_, s.data(), s.size());
    size_ += s.size();
  }
  void append(char c) {
    if (size_ == capacity_) flush();
    bytes_[size_++] = c;
  }
  void appendEscaped(std::string_view utf8) {
    if (utf8.size() * maxEscapedBytes > capacity_ - size_) {
      appendEscapedLong(utf8);
      return;
    }
    size_ = static_cast<std::size_t>(copyEscaped(utf8, bytes_.get() + size_) - bytes_.get());
  }
  // Writes what is gathered to the file.
  void flush();
  // The first failed write, or 0.
  platform::IoResult failure() const { return out_.failure(); }
  std::size_t capacity() const { return capacity_; }

 private:
  void appendLong(std::string_view s);
  void appendEscapedLong(std::string_view utf8);

  platform::CheckedWriter& out_;
  std::size_t capacity_;
  std::unique_ptr<char[]> bytes_;
  std::size_t size_ = 0;
};

}  // namespace gloss
