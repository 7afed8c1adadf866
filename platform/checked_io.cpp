/*
 * Wraps each host call's code in an IoResult and keeps the first failure of a reader or writer in
 * failure_, which later calls return without going to the host. Output passes through put(), the
 * one place that writes, so that check holds for short and long writes alike.
 */
#include "platform/checked_io.hpp"

#include "platform/host_error.hpp"

namespace platform {

IoResult hostResult(int code) { return {code, hostErrorOf(code)}; }

IoResult openRead(FileSystem& fs, const std::string& path, std::unique_ptr<File>& file) {
  return hostResult(fs.openRead(path, file));
}

IoResult create(FileSystem& fs, const std::string& path, std::unique_ptr<File>& file) {
  return hostResult(fs.create(path, file));
}

CheckedReader::CheckedReader(std::unique_ptr<File> file, std::size_t blockSize)
    : file_(std::move(file)), buf_(blockSize) {}

IoResult CheckedReader::nextChunk(std::string_view& chunk) {
  // Emptied first, so a failure and the end both leave an empty chunk; the result tells them
  // apart.
  chunk = {};
  if (!failure_.ok() || ended_) return failure_;
  std::size_t got = 0;
  failure_ = hostResult(file_->read(buf_.data(), buf_.size(), got));
  if (!failure_.ok()) return failure_;
  ended_ = got == 0;
  chunk = std::string_view(buf_.data(), got);
  return failure_;
}

std::uint64_t CheckedReader::sizeOrZero() {
  std::uint64_t size = 0;
  // A failure here is not kept in failure_, so reading can go on.
  return file_->size(size) == 0 ? size : 0;
}

IoResult CheckedReader::close() {
  if (!failure_.ok()) return failure_;
  failure_ = hostResult(file_->close());
  return failure_;
}

CheckedWriter::CheckedWriter(std::unique_ptr<File> file, std::size_t blockSize)
    : file_(std::move(file)), buf_(blockSize) {}

IoResult CheckedWriter::put(const char* bytes, std::size_t n) {
  if (failure_.ok()) failure_ = hostResult(file_->write(bytes, n));
  return failure_;
}

IoResult CheckedWriter::writeLong(std::string_view s) {
  if (s.empty()) return failure_;
  // The buffered bytes are older and must go out first. With 65530 of 65536 bytes held, a write of
  // 10 flushes those and then starts the buffer anew with the 10.
  if (const IoResult r = flush(); !r.ok()) return r;
  if (s.size() >= buf_.size()) return put(s.data(), s.size());
  std::memcpy(buf_.data(), s.data(), s.size());
  count_ = s.size();
  return failure_;
}

IoResult CheckedWriter::flush() {
  const std::size_t n = count_;
  // Cleared even if put() refuses, so bytes buffered after a failure are dropped.
  count_ = 0;
  if (n == 0) return failure_;
  return put(buf_.data(), n);
}

IoResult CheckedWriter::close() {
  if (const IoResult r = flush(); !r.ok()) return r;
  failure_ = hostResult(file_->close());
  return failure_;
}

}  // namespace platform
