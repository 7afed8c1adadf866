// The translator's reading loop over the characters of a text: each
// character's windows-1256 bytes, after the strip table, go through the
// translator's input mapping and word test, so the words are exactly those
// translator cuts from the stripped text. Each word and separator keeps the
// characters of the input it came from, marks included.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "gloss/text/strip_map.hpp"
#include "gloss/text/text_decoder.hpp"
#include "translator/translate_word.hpp"

namespace gloss {

// The most of a word's own characters the page shows; a longer word is
// shown cut, the analysis having only its first 255 bytes anyway.
inline constexpr std::size_t maxWordDisplay = 4096;

class TextSink {
 public:
  virtual ~TextSink() = default;
  // analysed: the word's bytes as the analysis takes them (at most 255);
  // display: its characters in the input; cut when the display is shortened.
  virtual void word(const translator::Word& analysed, std::string_view display, bool cut) = 0;
  // A character of the input between words.
  virtual void separator(std::string_view display) = 0;
};

// What a word is made of. translator: every byte the translator takes into
// a word (of 65 or more, once its input mapping has turned the Arabic comma,
// semicolon and question mark into ASCII), Latin letters among them; arabic:
// only the Arabic letters and marks among those, so Latin words, digits and
// addresses are text between words.
enum class WordLetters { translator, arabic };

class TextSplitter final : public CharSink {
 public:
  // strip: nullptr keeps every byte as it is.
  TextSplitter(const StripMap* strip, TextSink& sink, WordLetters letters = WordLetters::translator);

  void take(std::string_view display, std::string_view analysed) override;
  void takeWindows1256(std::string_view bytes) override;
  // The end of the text: a word still open is handed on.
  void finish() {
    if (inWord_) endWord();
  }

 private:
  // What the strip table and the input mapping make of one byte, in the
  // shapes nearly every byte has; any other takes the general way.
  enum class Shape : std::uint8_t { letter, separator, dropped, other };
  struct ByteShape {
    Shape shape = Shape::other;
    char letter = 0;  // the word byte of a letter
  };

  void endWord();
  void addLetter(char letter) {
    if (wordSize_ < wordBytes_.size())
      wordBytes_[wordSize_++] = letter;  // past 255 bytes the analysis loses the rest
  }
  void addDisplay(std::string_view display) {
    if (displaySize_ + display.size() <= maxWordDisplay) {
      for (const char c : display) display_[displaySize_++] = c;
    } else {
      cut_ = true;
    }
  }

  const StripMap* strip_;
  TextSink& sink_;
  // The word byte each byte after the strip gives, or 0 for a separator.
  std::array<unsigned char, 256> wordByte_{};
  std::array<ByteShape, 256> shapes_{};
  bool inWord_ = false;
  bool cut_ = false;
  std::size_t wordSize_ = 0;
  std::array<char, translator::Word::capacity> wordBytes_;
  translator::Word word_;
  std::size_t displaySize_ = 0;
  // Room for a character of four bytes copied whole past the last one kept.
  std::array<char, maxWordDisplay + 4> display_;
};

}  // namespace gloss
