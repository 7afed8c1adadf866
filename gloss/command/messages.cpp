#include "gloss/command/messages.hpp"

namespace gloss {

Messages::Messages(Host& host)
    : out_(host.stream(platform::Stream::output)), err_(host.stream(platform::Stream::error)) {}

void Messages::put(platform::File& f, const std::string& text) {
  const std::lock_guard<std::mutex> lock(mutex_);
  // A console that cannot be written leaves nothing to tell it to.
  (void)f.write(text.data(), text.size());
}

}  // namespace gloss
