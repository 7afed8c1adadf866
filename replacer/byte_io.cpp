/*
 * Moves a run's bytes through fixed blocks: the source finds its end by comparing the bytes read
 * with the file's size, and the sink writes whenever a block fills. A final flushOutput is needed
 * to write a partly filled block.
 */
#include "replacer/byte_io.hpp"

#include <algorithm>
#include <cstring>

#include "platform/stop.hpp"

namespace replacer {

bool ByteSource::atEnd() {
  if (inPos_ != inCount_) return false;
  if (position_ < knownSize_) return false;
  // The size is asked again where the file seems to end, as it may have grown.
  if (const int rc = file_->size(knownSize_); rc != 0) platform::ioStop(rc, name_);
  return position_ >= knownSize_;
}

void ByteSource::readBlock() {
  std::size_t got = 0;
  if (const int rc = file_->read(inBuffer_.data(), ioBlockSize, got); rc != 0) platform::ioStop(rc, name_);
  inCount_ = got;
  inPos_ = 0;
  position_ += got;
  if (got == 0) {
    console_.line("Konec fajla!!!");
    platform::stop();
  }
}

void ByteSink::putBytes(std::string_view bytes) {
  while (!bytes.empty()) {
    // With 5990 bytes held and 25 to add, 10 complete the block and 15 start the next.
    const std::size_t n = std::min(bytes.size(), ioBlockSize - outCount_);
    std::memcpy(outBuffer_.data() + outCount_, bytes.data(), n);
    outCount_ += n;
    bytes.remove_prefix(n);
    if (outCount_ == ioBlockSize) flushOutput();
  }
}

void ByteSink::flushOutput() {
  if (outCount_ == 0) return;
  const std::size_t n = outCount_;
  // Emptied before the write, because ioStop throws on failure and a later flush would otherwise
  // send the same block again.
  outCount_ = 0;
  if (const int rc = file_->write(outBuffer_.data(), n); rc != 0) platform::ioStop(rc, name_);
}

}  // namespace replacer
