/*
 * Hands out the input as views of at most one block into a single buffer, which fill() reloads
 * once its bytes are used up. A view is good only until the next atEnd() or nextBytes(), as either
 * may reload the buffer.
 */
#include "replacer/file_source.hpp"

#include <algorithm>

#include "platform/stop.hpp"

namespace replacer {

bool FileSource::fill() {
  if (ended_) return false;
  std::size_t got = 0;
  if (const int rc = file_->read(buf_.data() + readBefore, hostCallSize(read_), got); rc != 0)
    platform::ioStop(rc, name_);
  pos_ = 0;
  count_ = got;
  read_ += got;
  if (got == 0) ended_ = true;
  return got != 0;
}

bool FileSource::atEnd() {
  if (readToEnd_) return pos_ == count_ && !fill();
  // Both start at 0, so the first call asks for the size.
  if (taken_ < knownSize_) return false;
  // The size is asked again where the file seems to end, as it may have grown.
  if (const int rc = file_->size(knownSize_); rc != 0) platform::ioStop(rc, name_);
  if (!sizeAsked_) {
    sizeAsked_ = true;
    if (knownSize_ == 0) {
      readToEnd_ = true;
      // Now answered by the first branch, which has to read to find out.
      return atEnd();
    }
  }
  return taken_ >= knownSize_;
}

std::string_view FileSource::nextBytes() {
  if (pos_ == count_ && !fill()) {
    console_.line("Konec fajla!!!");
    platform::stop();
  }
  const std::size_t n = std::min(ioBlockSize, count_ - pos_);
  const std::string_view bytes(buf_.data() + readBefore + pos_, n);
  pos_ += n;
  taken_ += n;
  return bytes;
}

void FileSource::close() {
  if (const int rc = file_->close(); rc != 0) platform::ioStop(rc, name_);
}

}  // namespace replacer
