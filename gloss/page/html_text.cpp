#include "gloss/page/html_text.hpp"

#include <array>
#include <cstring>

#include "gloss/text/utf8.hpp"

namespace gloss {

namespace {

// What each byte becomes: size 0 for a byte that stays as it is.
struct EscapeTable {
  std::array<std::array<char, maxEscapedBytes>, 256> text{};
  std::array<unsigned char, 256> size{};
  void set(int b, std::string_view e) {
    const auto i = static_cast<std::size_t>(b);
    e.copy(text[i].data(), e.size());
    size[i] = static_cast<unsigned char>(e.size());
  }
  EscapeTable() {
    for (int b = 0; b < 0x20; ++b) set(b, "\xEF\xBF\xBD");
    set('\t', {});
    set('\n', {});
    set('\r', {});
    set(0x7F, "\xEF\xBF\xBD");
    set('&', "&amp;");
    set('<', "&lt;");
    set('>', "&gt;");
    set('"', "&quot;");
    set('\'', "&#39;");
  }
};

const EscapeTable escapes;

}  // namespace

// Control characters cannot stand in HTML text; line ends and tabs are
// handled by the page before they come here.
char* copyEscaped(std::string_view utf8, char* out) {
  for (const char c : utf8) {
    const auto b = static_cast<unsigned char>(c);
    const std::size_t n = escapes.size[b];
    if (n == 0) {
      *out++ = c;
    } else {
      std::memcpy(out, escapes.text[b].data(), maxEscapedBytes);
      out += n;
    }
  }
  return out;
}

void appendEscaped(std::string_view utf8, std::string& out) {
  const std::size_t at = out.size();
  out.resize(at + utf8.size() * maxEscapedBytes);
  out.resize(static_cast<std::size_t>(copyEscaped(utf8, out.data() + at) - out.data()));
}

std::string validUtf8(std::string_view bytes) {
  std::string out;
  Utf8Decoder decoder;
  auto emit = [&](char32_t c, std::string_view raw) {
    if (c == replacementCharacter) {
      out.append("\xEF\xBF\xBD");
    } else {
      out.append(raw);
    }
  };
  decoder.feed(bytes, emit);
  decoder.finish(emit);
  return out;
}

}  // namespace gloss
