/*
 * Serves a string in blocks, directly from its own memory where enough readable bytes surround the
 * block and from a padded copy elsewhere.
 */
#include "replacer/byte_stream.hpp"

#include <algorithm>
#include <cstring>

namespace replacer {

std::string_view StringSource::nextBytes() {
  const std::size_t n = std::min(ioBlockSize, bytes_.size() - taken_);
  const char* block = bytes_.data() + taken_;
  const bool first = taken_ == 0;
  taken_ += n;
  // Of 12128 bytes, the second block is served in place, as exactly 128 follow it; the last 128
  // are copied.
  if (!first && bytes_.size() - taken_ >= readPast) return {block, n};
  std::memcpy(copy_.data() + readBefore, block, n);
  return {copy_.data() + readBefore, n};
}

}  // namespace replacer
