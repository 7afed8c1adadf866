/*
 * Cuts a stream of characters into words and separators for a sink, keeping for a word both its
 * analysed bytes and the UTF-8 to show. Each analysed byte passes through the optional strip table
 * and then mapInputByte, and isWordByte decides whether the word goes on or ends. The open word is
 * kept from call to call, so it may span several pieces of input.
 */
#include "gloss/text_splitter.hpp"

#include "gloss/windows1256.hpp"
#include "translator/input_bytes.hpp"

namespace gloss {

// Works out once what take would do with each byte. The shapes are fixed here, so a strip table
// altered later would change take but not takeWindows1256.
TextSplitter::TextSplitter(const StripMap* strip, TextSink& sink) : strip_(strip), sink_(sink) {
  for (std::size_t b = 0; b < shapes_.size(); ++b) {
    const char raw = static_cast<char>(b);
    const std::string_view bytes =
        strip_ == nullptr ? std::string_view(&raw, 1) : strip_->of(static_cast<unsigned char>(b));
    ByteShape& s = shapes_[b];
    if (bytes.empty()) {
      s.shape = Shape::dropped;
      continue;
    }
    bool anyWordByte = false;
    for (const char c : bytes)
      anyWordByte =
          anyWordByte || translator::isWordByte(translator::mapInputByte(static_cast<unsigned char>(c)));
    const unsigned char first = translator::mapInputByte(static_cast<unsigned char>(bytes[0]));
    if (!anyWordByte) {
      s.shape = Shape::separator;
    } else if (bytes.size() == 1) {
      s.shape = Shape::letter;
      s.letter = static_cast<char>(first);
    }
  }
}

void TextSplitter::endWord() {
  inWord_ = false;
  // The sink gets a view into display_, which the next word overwrites, so it must copy what it
  // wants to keep.
  sink_.word(word_, std::string_view(display_.data(), displaySize_), cut_);
  word_.clear();
  displaySize_ = 0;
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
      if (first) addDisplay(display);
    } else {
      if (inWord_) endWord();
      // When a word byte of the same character came earlier, the display already went to that
      // word, and this byte only ends it.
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
  // No byte was left to analyse: the character is shown inside an open word without ending it, or
  // else as a separator.
  if (!first) return;
  if (inWord_) {
    addDisplay(display);
  } else {
    sink_.separator(display);
  }
}

// The same as take for each byte, in the few shapes a byte can have.
void TextSplitter::takeWindows1256(std::string_view bytes) {
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    const ByteShape s = shapes_[b];
    const std::string_view display = windows1256Utf8(b);
    switch (s.shape) {
      case Shape::letter:
        inWord_ = true;
        // The letter was already mapped in the constructor, so it is not mapped again.
        word_.push_back(s.letter);
        addDisplay(display);
        break;
      case Shape::separator:
        if (inWord_) endWord();
        sink_.separator(display);
        break;
      case Shape::dropped:
        if (inWord_) {
          addDisplay(display);
        } else {
          sink_.separator(display);
        }
        break;
      case Shape::other:
        take(display, bytes.substr(i, 1));
        break;
    }
  }
}

}  // namespace gloss
