#include "replacer/byte_source.hpp"

#include "platform/stop.hpp"

namespace replacer {

bool ByteSource::atEnd() {
  if (readToEnd_) {
    if (ahead_.empty()) ahead_ = in_.nextChunk();
    return ahead_.empty();
  }
  if (taken_ < knownSize_) return false;
  // The size is asked again where the file seems to end, as it may have grown.
  if (const int rc = file().size(knownSize_); rc != 0) platform::ioStop(rc, name());
  if (!sizeAsked_) {
    sizeAsked_ = true;
    if (knownSize_ == 0) {
      readToEnd_ = true;
      return atEnd();
    }
  }
  return taken_ >= knownSize_;
}

std::string_view ByteSource::nextBytes() {
  if (readToEnd_) {
    const std::string_view bytes = ahead_.empty() ? in_.nextChunk() : ahead_;
    ahead_ = {};
    taken_ += bytes.size();
    return bytes;
  }
  const std::string_view bytes = in_.nextChunk();
  if (bytes.empty()) {
    console_.line("Konec fajla!!!");
    platform::stop();
  }
  taken_ += bytes.size();
  return bytes;
}

}  // namespace replacer
