/*
 * Decodes each line into characters to choose which bytes are shown escaped, then writes it under
 * one mutex that also guards the failure flag of both streams.
 */
#include "gloss/command/messages.hpp"

#include "gloss/text/utf8.hpp"

namespace gloss {

namespace {

bool isControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

void appendEscaped(std::string_view bytes, std::string& out) {
  static constexpr char hex[] = "0123456789ABCDEF";
  for (const char ch : bytes) {
    const auto b = static_cast<unsigned char>(ch);
    out.append("\\x");
    out.push_back(hex[b >> 4]);
    out.push_back(hex[b & 15]);
  }
}

}  // namespace

std::string shownInMessages(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  Utf8Decoder decoder;
  const auto emit = [&out](char32_t c, std::string_view bytes) {
    // The decoder gives U+FFFD for invalid bytes too; only the bytes tell it from one the text
    // really holds, EF BF BD, which stays as it is.
    const bool invalid = c == replacementCharacter && bytes != "\xEF\xBF\xBD";
    if (invalid || isControl(c)) {
      appendEscaped(bytes, out);
    } else {
      out.append(bytes);
    }
  };
  decoder.feed(text, emit);
  // A sequence cut off by the end of the text comes out only here.
  decoder.finish(emit);
  return out;
}

Messages::Messages(Host& host)
    : out_(host.stream(platform::Stream::output)), err_(host.stream(platform::Stream::error)) {}

bool Messages::failed() {
  const std::lock_guard<std::mutex> lock(mutex_);
  return failed_;
}

void Messages::put(platform::File& f, const std::string& text) {
  const std::lock_guard<std::mutex> lock(mutex_);
  if (failed_) return;
  failed_ = f.write(text.data(), text.size()) != 0;
}

}  // namespace gloss
