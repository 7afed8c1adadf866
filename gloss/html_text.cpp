#include "gloss/html_text.hpp"

#include "gloss/utf8.hpp"

namespace gloss {

void appendEscaped(std::string_view utf8, std::string& out) {
  for (const char ch : utf8) {
    const auto b = static_cast<unsigned char>(ch);
    switch (ch) {
      case '&':
        out.append("&amp;");
        continue;
      case '<':
        out.append("&lt;");
        continue;
      case '>':
        out.append("&gt;");
        continue;
      case '"':
        out.append("&quot;");
        continue;
      case '\'':
        out.append("&#39;");
        continue;
      default:
        break;
    }
    // Control characters are not allowed in HTML text; line ends and tabs
    // are handled by the page before they come here.
    if ((b < 0x20 && ch != '\t' && ch != '\n' && ch != '\r') || b == 0x7F) {
      out.append("\xEF\xBF\xBD");
      continue;
    }
    out.push_back(ch);
  }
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
