#include "replacer/byte_source.hpp"

#include "platform/stop.hpp"

namespace replacer {

bool ByteSource::atEnd() {
  if (taken_ < knownSize_) return false;
  // The size is asked again where the file seems to end, as it may have grown.
  if (const int rc = file().size(knownSize_); rc != 0) platform::ioStop(rc, name());
  return taken_ >= knownSize_;
}

std::string_view ByteSource::nextBytes() {
  const std::string_view bytes = in_.nextChunk();
  if (bytes.empty()) {
    console_.line("Konec fajla!!!");
    platform::stop();
  }
  taken_ += bytes.size();
  return bytes;
}

}  // namespace replacer
