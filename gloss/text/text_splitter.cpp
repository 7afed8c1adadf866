/*
 * Gathers characters into words and hands words and separators to the sink in input order. The
 * constructor turns the strip table, the input mapping and the choice of letters into two tables
 * indexed by byte; take works from the first for a character of any kind, and takeWindows1256 uses
 * the second to run through single bytes quickly. Both build the same open word, so calls to them
 * may be mixed, and endWord hands it on and clears it. A word at the end of the text goes out only
 * through finish.
 */
#include "gloss/text/text_splitter.hpp"

#include <cstring>

#include "gloss/text/utf8.hpp"
#include "gloss/text/windows1256.hpp"
#include "translator/input_bytes.hpp"

namespace gloss {

namespace {

// Arabic letters and marks of windows-1256, and the joiners between letters.
bool isArabicInWindows1256(unsigned char b) {
  const char32_t c = fromWindows1256(b);
  return b >= 0x80 && (isArabicLetter(c) || (c >= 0x064B && c <= 0x0652) || c == 0x200C || c == 0x200D);
}

}  // namespace

TextSplitter::TextSplitter(const StripMap* strip, TextSink& sink, WordLetters letters)
    : strip_(strip), sink_(sink) {
  for (std::size_t b = 0; b < wordByte_.size(); ++b) {
    const auto raw = static_cast<unsigned char>(b);
    const unsigned char mapped = translator::mapInputByte(raw);
    // The word test reads the mapped byte, but the Arabic test reads the raw one, as
    // fromWindows1256 expects windows-1256.
    const bool word =
        translator::isWordByte(mapped) && (letters == WordLetters::translator || isArabicInWindows1256(raw));
    wordByte_[b] = word ? mapped : 0;
  }
  // This loop reads wordByte_, so it must come after the one that fills it. A byte stripped to
  // several, with a word byte among them, keeps Shape::other and goes through take.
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
    for (const char c : bytes) anyWordByte = anyWordByte || wordByte_[static_cast<unsigned char>(c)] != 0;
    if (!anyWordByte) {
      s.shape = Shape::separator;
    } else if (bytes.size() == 1) {
      s.shape = Shape::letter;
      s.letter = static_cast<char>(wordByte_[static_cast<unsigned char>(bytes[0])]);
    }
  }
}

// The sink gets a view into display_, which the next word overwrites, so it must copy what it
// keeps. The sizes are cleared only after the call.
void TextSplitter::endWord() {
  inWord_ = false;
  word_.assign(std::string_view(wordBytes_.data(), wordSize_));
  sink_.word(word_, std::string_view(display_.data(), displaySize_), cut_);
  wordSize_ = 0;
  displaySize_ = 0;
  cut_ = false;
}

void TextSplitter::take(std::string_view display, std::string_view analysed) {
  // A character the strip table deletes stays with the word it stands in.
  bool first = true;
  auto byte = [&](unsigned char raw) {
    if (const unsigned char b = wordByte_[raw]; b != 0) {
      inWord_ = true;
      addLetter(static_cast<char>(b));
      // Only the first byte carries the display: a ligature analysed as two letters is still shown
      // once.
      if (first) addDisplay(display);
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
  // No byte came through, so the character has not been shown yet.
  if (!first) return;
  if (inWord_) {
    addDisplay(display);
  } else {
    sink_.separator(display);
  }
}

// The same as take for each byte, in the few shapes a byte can have; the
// letters of a word are gathered in a loop of their own.
void TextSplitter::takeWindows1256(std::string_view bytes) {
  const auto& utf8 = windows1256_detail::utf8Of1256;
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const unsigned char* const end = p + bytes.size();
  while (p < end) {
    ByteShape s = shapes_[*p];
    if (s.shape == Shape::letter) {
      inWord_ = true;
      // Locals hold the word during the run and are written back before endWord or take can read
      // the members.
      std::size_t wordSize = wordSize_;
      std::size_t displaySize = displaySize_;
      bool cut = cut_;
      do {
        if (wordSize < wordBytes_.size()) wordBytes_[wordSize++] = s.letter;
        const std::size_t n = utf8.size[*p];
        if (displaySize + n <= maxWordDisplay) {
          // Four bytes are copied whatever n is; the next copy overwrites the surplus. A start of
          // at most 4096 ends within the 4100 bytes of display_.
          std::memcpy(display_.data() + displaySize, utf8.bytes[*p].data(), 4);
          displaySize += n;
        } else {
          cut = true;
        }
        ++p;
      } while (p < end && (s = shapes_[*p]).shape == Shape::letter);
      wordSize_ = wordSize;
      displaySize_ = displaySize;
      cut_ = cut;
      continue;
    }
    const std::string_view display = windows1256Utf8(*p);
    switch (s.shape) {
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
      case Shape::letter:
      case Shape::other:
        // take applies the strip table itself, so it gets the raw byte.
        take(display, std::string_view(reinterpret_cast<const char*>(p), 1));
        break;
    }
    ++p;
  }
}

}  // namespace gloss
