#include "replacer/byte_stream.hpp"

#include <algorithm>
#include <cstring>

namespace replacer {

std::string_view StringSource::nextBytes() {
  const std::size_t n = std::min(ioBlockSize, bytes_.size() - taken_);
  const char* block = bytes_.data() + taken_;
  taken_ += n;
  if (bytes_.size() - taken_ >= readPast) return {block, n};
  std::memcpy(tail_.data(), block, n);
  return {tail_.data(), n};
}

}  // namespace replacer
