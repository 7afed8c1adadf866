/*
 * Moves bytes between a File and a fixed buffer, stopping the run through ioStop when a host call
 * fails. The reader refills only once its buffer is used up; the writer sends a block as soon as
 * it is full, and the rest on flush() or close().
 */
#include "platform/buffered_io.hpp"

#include <cstring>

#include "platform/stop.hpp"

namespace platform {

BufferedReader::BufferedReader(std::unique_ptr<File> file, std::string name, std::size_t blockSize)
    : file_(std::move(file)), name_(std::move(name)), buf_(blockSize) {}

bool BufferedReader::refill() {
  // After a read of zero bytes the file is not asked again.
  if (ended_) return false;
  std::size_t got = 0;
  if (const int rc = file_->read(buf_.data(), buf_.size(), got); rc != 0) ioStop(rc, name_);
  pos_ = 0;
  count_ = got;
  if (got == 0) ended_ = true;
  return got != 0;
}

std::string_view BufferedReader::nextChunk() {
  if (pos_ == count_ && !refill()) return {};
  // The view points into buf_, so it holds only until the next refill overwrites the buffer.
  std::string_view chunk(buf_.data() + pos_, count_ - pos_);
  pos_ = count_;
  return chunk;
}

void BufferedReader::close() {
  if (const int rc = file_->close(); rc != 0) ioStop(rc, name_);
}

BufferedWriter::BufferedWriter(std::unique_ptr<File> file, std::string name, std::size_t blockSize)
    : file_(std::move(file)), name_(std::move(name)), buf_(blockSize) {}

void BufferedWriter::writeInBlocks(std::string_view s) {
  while (!s.empty()) {
    // Between calls the buffer is never full, so n is at least 1 and the loop advances.
    const std::size_t n = std::min(s.size(), buf_.size() - count_);
    std::memcpy(buf_.data() + count_, s.data(), n);
    count_ += n;
    s.remove_prefix(n);
    if (count_ == buf_.size()) flush();
  }
}

void BufferedWriter::flush() {
  if (count_ == 0) return;
  const std::size_t n = count_;
  // Cleared before the write, so a block whose write failed is not sent again by a later flush.
  count_ = 0;
  if (const int rc = file_->write(buf_.data(), n); rc != 0) ioStop(rc, name_);
}

void BufferedWriter::close() {
  flush();
  if (const int rc = file_->close(); rc != 0) ioStop(rc, name_);
}

}  // namespace platform
