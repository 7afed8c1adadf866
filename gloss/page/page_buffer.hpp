// The bytes of a page on their way to its file: gathered in one block of
// fixed size and written straight from it when it fills. A failed write
// sticks: the bytes after it are dropped, and failure() tells it.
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
  explicit PageBuffer(platform::CheckedWriter& out) : out_(out), bytes_(new char[capacity_]) {}

  void append(std::string_view s) {
    char* to = room(s.size());
    std::memcpy(to, s.data(), s.size());
    size_ += s.size();
  }
  void append(char c) {
    *room(1) = c;
    ++size_;
  }
  void appendEscaped(std::string_view utf8) {
    char* to = room(utf8.size() * maxEscapedBytes);
    size_ = static_cast<std::size_t>(copyEscaped(utf8, to) - bytes_.get());
  }
  // Writes what is gathered to the file.
  void flush();
  // The first failed write, or 0.
  platform::IoResult failure() const { return out_.failure(); }

 private:
  // At least n bytes free from the end of what is gathered.
  char* room(std::size_t n) {
    if (size_ + n > capacity_) makeRoom(n);
    return bytes_.get() + size_;
  }
  void makeRoom(std::size_t n);

  platform::CheckedWriter& out_;
  std::size_t capacity_ = std::size_t{1} << 18;
  std::unique_ptr<char[]> bytes_;
  std::size_t size_ = 0;
};

}  // namespace gloss
