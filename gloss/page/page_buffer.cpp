#include "gloss/page/page_buffer.hpp"

namespace gloss {

void PageBuffer::flush() {
  if (size_ == 0) return;
  // A full block is longer than the writer's own, so it goes to the file
  // as it lies here; the writer keeps the failure.
  (void)out_.write(std::string_view(bytes_.get(), size_));
  size_ = 0;
}

void PageBuffer::makeRoom(std::size_t n) {
  flush();
  if (n <= capacity_) return;
  capacity_ = n;
  bytes_.reset(new char[capacity_]);
}

}  // namespace gloss
