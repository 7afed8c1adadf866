#include "gloss/page/page_buffer.hpp"

#include "platform/stop.hpp"

namespace gloss {

void PageBuffer::flush() {
  if (size_ == 0) return;
  // The writer holds nothing of its own: the page is the only one to write to it.
  out_.flush();
  const int rc = out_.file().write(bytes_.get(), size_);
  size_ = 0;
  if (rc != 0) platform::ioStop(rc, out_.name());
}

void PageBuffer::makeRoom(std::size_t n) {
  flush();
  if (n <= capacity_) return;
  capacity_ = n;
  bytes_.reset(new char[capacity_]);
}

}  // namespace gloss
