#include "gloss/html_text.hpp"

#include <array>

#include "gloss/utf8.hpp"

namespace gloss {

namespace {

// What each byte becomes: empty for a byte that stays as it is.
struct EscapeTable {
  std::array<std::string_view, 256> text{};
  EscapeTable() {
    for (int b = 0; b < 0x20; ++b) text[static_cast<std::size_t>(b)] = "\xEF\xBF\xBD";
    text['\t'] = {};
    text['\n'] = {};
    text['\r'] = {};
    text[0x7F] = "\xEF\xBF\xBD";
    text['&'] = "&amp;";
    text['<'] = "&lt;";
    text['>'] = "&gt;";
    text['"'] = "&quot;";
    text['\''] = "&#39;";
  }
};

const EscapeTable escapes;

}  // namespace

// Control characters cannot stand in HTML text; line ends and tabs are
// handled by the page before they come here.
void appendEscaped(std::string_view utf8, std::string& out) {
  std::size_t run = 0;
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const std::string_view e = escapes.text[static_cast<unsigned char>(utf8[i])];
    if (e.empty()) continue;
    out.append(utf8.substr(run, i - run));
    out.append(e);
    run = i + 1;
  }
  out.append(utf8.substr(run));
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
