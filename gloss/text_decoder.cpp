/*
 * Turns input bytes into characters for a sink, each as the UTF-8 to show and the windows-1256
 * bytes to analyse. Windows-1256 input goes straight to the sink; UTF-8 input is decoded, and a
 * letter that could join with a hamza or madda sign is held until the next character settles it.
 * finish must come after the last feed, or a letter still held never reaches the sink.
 */
#include "gloss/text_decoder.hpp"

#include "gloss/windows1256.hpp"

namespace gloss {

namespace {

constexpr std::string_view replacementUtf8 = "\xEF\xBF\xBD";
constexpr char32_t byteOrderMark = 0xFEFF;

bool mayTakeSign(char32_t c) {
  if (c < 0x0600 || c > 0x06FF) return false;
  return composeWithSign(c, 0x0653) != 0 || composeWithSign(c, 0x0654) != 0 ||
         composeWithSign(c, 0x0655) != 0;
}

}  // namespace

void CharSink::takeWindows1256(std::string_view bytes) {
  for (std::size_t i = 0; i < bytes.size(); ++i)
    take(windows1256Utf8(static_cast<unsigned char>(bytes[i])), bytes.substr(i, 1));
}

TextDecoder::TextDecoder(Encoding encoding, CharSink& sink) : encoding_(encoding), sink_(sink) {}

void TextDecoder::feed(std::string_view bytes) {
  if (encoding_ == Encoding::windows1256) {
    sink_.takeWindows1256(bytes);
    return;
  }
  utf8_.feed(bytes, [this](char32_t c, std::string_view raw) { code(c, raw); });
}

void TextDecoder::finish() {
  if (encoding_ == Encoding::utf8) {
    utf8_.finish([this](char32_t c, std::string_view raw) { code(c, raw); });
    flushHeld();
  }
}

void TextDecoder::flushHeld() {
  // 0 can stand for no letter held because mayTakeSign refuses U+0000.
  if (held_ == 0) return;
  analysed_.clear();
  appendWindows1256(held_, analysed_);
  held_ = 0;
  sink_.take(heldDisplay_, analysed_);
}

void TextDecoder::code(char32_t c, std::string_view raw) {
  const bool start = atStart_;
  atStart_ = false;
  if (start && c == byteOrderMark) return;  // a mark of the encoding, not of the text
  // An invalid sequence shows as the replacement character, not as its bytes.
  const std::string_view display = c == replacementCharacter ? replacementUtf8 : raw;
  if (held_ != 0) {
    // Alef (D8 A7) and then hamza above (D9 94) reach the sink as one character: four bytes to
    // show, the single byte 0xC3 to analyse.
    if (const char32_t joined = composeWithSign(held_, c); joined != 0) {
      heldDisplay_.append(display);
      analysed_.clear();
      appendWindows1256(joined, analysed_);
      held_ = 0;
      sink_.take(heldDisplay_, analysed_);
      return;
    }
    // The held letter goes out before c to keep the text's order; c may then be held in its turn.
    flushHeld();
  }
  if (mayTakeSign(c)) {
    held_ = c;
    heldDisplay_.assign(display);
    return;
  }
  analysed_.clear();
  appendWindows1256(c, analysed_);
  sink_.take(display, analysed_);
}

}  // namespace gloss
