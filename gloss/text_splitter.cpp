#include "gloss/text_splitter.hpp"

#include "translator/input_bytes.hpp"

namespace gloss {

void TextSplitter::endWord() {
  inWord_ = false;
  sink_.word(word_, display_, cut_);
  word_.clear();
  display_.clear();
  cut_ = false;
}

void TextSplitter::take(std::string_view display, std::string_view analysed) {
  // A character the strip table deletes stays with the word it stands in.
  bool first = true;
  auto byte = [&](unsigned char raw) {
    const unsigned char b = translator::mapInputByte(raw);
    if (translator::isWordByte(b)) {
      inWord_ = true;
      word_.push_back(static_cast<char>(b));  // past 255 bytes the analysis loses the rest
      if (first) {
        if (display_.size() + display.size() <= maxWordDisplay) {
          display_.append(display);
        } else {
          cut_ = true;
        }
      }
    } else {
      if (inWord_) endWord();
      if (first) sink_.separator(display);
    }
    first = false;
  };
  for (const char c : analysed) {
    if (strip_ == nullptr) {
      byte(static_cast<unsigned char>(c));
      continue;
    }
    for (const char s : strip_->of(static_cast<unsigned char>(c))) byte(static_cast<unsigned char>(s));
  }
  if (!first) return;
  if (inWord_) {
    if (display_.size() + display.size() <= maxWordDisplay) {
      display_.append(display);
    } else {
      cut_ = true;
    }
  } else {
    sink_.separator(display);
  }
}

}  // namespace gloss
