#include "gloss/page/html_text.hpp"

#include <array>
#include <cstring>

#include "gloss/text/utf8.hpp"

namespace gloss {

namespace {

// What each byte becomes: size 0 for a byte that stays as it is, and
// startsSequence for the lead byte of a sequence that may be a character HTML
// does not allow in text.
constexpr unsigned char startsSequence = 0xFF;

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
    // U+0080 to U+009F, U+FDD0 to U+FDEF and U+xFFFE, U+xFFFF.
    for (const int b : {0xC2, 0xEF, 0xF0, 0xF1, 0xF2, 0xF3, 0xF4})
      size[static_cast<std::size_t>(b)] = startsSequence;
  }
};

const EscapeTable escapes;

// The size of the sequence at p (a lead byte the table marks) when it is a
// character HTML does not allow in text (a C1 control or a noncharacter),
// else 0.
std::size_t forbiddenSequence(const unsigned char* p, const unsigned char* end) {
  const auto left = static_cast<std::size_t>(end - p);
  if (p[0] == 0xC2) return left >= 2 && p[1] >= 0x80 && p[1] <= 0x9F ? 2 : 0;
  if (p[0] == 0xEF) {
    if (left < 3) return 0;
    if (p[1] == 0xB7 && p[2] >= 0x90 && p[2] <= 0xAF) return 3;  // U+FDD0 to U+FDEF
    return p[1] == 0xBF && (p[2] == 0xBE || p[2] == 0xBF) ? 3 : 0;
  }
  // U+1FFFE, U+1FFFF, ... U+10FFFF: F0-F4, then xF BF BE or BF.
  return left >= 4 && (p[1] & 0x0F) == 0x0F && p[2] == 0xBF && (p[3] == 0xBE || p[3] == 0xBF) ? 4 : 0;
}

}  // namespace

// Control characters and noncharacters cannot stand in HTML text; line ends
// and tabs are handled by the page before they come here.
char* copyEscaped(std::string_view utf8, char* out) {
  const auto* p = reinterpret_cast<const unsigned char*>(utf8.data());
  const unsigned char* const end = p + utf8.size();
  while (p < end) {
    const unsigned char b = *p;
    const std::size_t n = escapes.size[b];
    if (n == 0) {
      *out++ = static_cast<char>(b);
      ++p;
    } else if (n != startsSequence) {
      std::memcpy(out, escapes.text[b].data(), maxEscapedBytes);
      out += n;
      ++p;
    } else if (const std::size_t bad = forbiddenSequence(p, end); bad != 0) {
      std::memcpy(out, "\xEF\xBF\xBD", 3);
      out += 3;
      p += bad;
    } else {
      *out++ = static_cast<char>(b);
      ++p;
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
