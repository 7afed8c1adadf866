#include "gloss/page/page_buffer.hpp"

namespace gloss {

void PageBuffer::flush() {
  if (size_ == 0) return;
  // A full block is longer than the writer's own, so it goes to the file
  // as it lies here; the writer keeps the failure.
  (void)out_.write(std::string_view(bytes_.get(), size_));
  size_ = 0;
}

void PageBuffer::appendLong(std::string_view s) {
  flush();
  if (s.size() <= capacity_) {
    append(s);
  } else {
    (void)out_.write(s);
  }
}

// Each byte is escaped on its own, so the text may be cut anywhere.
void PageBuffer::appendEscapedLong(std::string_view utf8) {
  const std::size_t part = capacity_ / maxEscapedBytes;
  while (!utf8.empty()) {
    const std::string_view piece = utf8.substr(0, part);
    if (piece.size() * maxEscapedBytes > capacity_ - size_) flush();
    size_ = static_cast<std::size_t>(copyEscaped(piece, bytes_.get() + size_) - bytes_.get());
    utf8.remove_prefix(piece.size());
  }
}

}  // namespace gloss
