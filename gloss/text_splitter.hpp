// The translator's reading loop over the characters of a text: each
// character's windows-1256 bytes, after the strip table, go through the
// translator's input mapping and word test, so the words are exactly those
// translator cuts from the stripped text. Each word and separator keeps the
// characters of the input it came from, marks included.
#pragma once

#include <string>
#include <string_view>

#include "gloss/strip_map.hpp"
#include "gloss/text_decoder.hpp"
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

class TextSplitter final : public CharSink {
 public:
  // strip: nullptr keeps every byte as it is.
  TextSplitter(const StripMap* strip, TextSink& sink) : strip_(strip), sink_(sink) {}

  void take(std::string_view display, std::string_view analysed) override;
  // The end of the text: a word still open is handed on.
  void finish() {
    if (inWord_) endWord();
  }

 private:
  void endWord();

  const StripMap* strip_;
  TextSink& sink_;
  bool inWord_ = false;
  bool cut_ = false;
  translator::Word word_;
  std::string display_;
};

}  // namespace gloss
