// The characters of an input text, each as the page shows it (UTF-8) and as
// the analysis reads it (windows-1256, none or several bytes).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "gloss/text/utf16.hpp"
#include "gloss/text/utf8.hpp"

namespace gloss {

enum class Encoding { utf8, windows1256, utf16le, utf16be };

// The name --encoding gives it: "utf-8", "windows-1256", "utf-16le", "utf-16be".
const char* encodingName(Encoding e);

class CharSink {
 public:
  virtual ~CharSink() = default;
  virtual void take(std::string_view display, std::string_view analysed) = 0;
  // Characters of a windows-1256 text, a byte each, shown as windows1256Utf8
  // gives them: what take would be given for each byte in turn.
  virtual void takeWindows1256(std::string_view bytes);
};

class TextDecoder {
 public:
  // The most bytes of the input one run takes: however much feed is given
  // at once, the room of a run stays within it.
  static constexpr std::size_t longestRun = std::size_t{1} << 16;

  TextDecoder(Encoding encoding, CharSink& sink);

  void feed(std::string_view bytes);
  // The end of the text: a character still held goes out.
  void finish();
  // The bytes a run's room takes now.
  std::size_t runRoom() const { return run_.capacity(); }
  // The encoding told after some plain ASCII (printable characters, tabs and
  // line ends), which every encoding but UTF-16 reads alike: only plain
  // ASCII may have been fed before, and never to a UTF-16 decoder.
  void setEncoding(Encoding encoding);
  // The invalid sequences read so far, each shown as U+FFFD.
  [[nodiscard]] std::int64_t invalidSequences() const { return invalid_ + utf16_.invalid(); }

 private:
  void feedUtf8(std::string_view bytes);
  void code(char32_t c, std::string_view raw);
  void flushHeld();
  // Feeds the characters that the decoder's own state, a held letter or the
  // start of the text concern one at a time; returns the bytes it used.
  std::size_t feedSlowly(std::string_view bytes);
  // The run of characters from the start of bytes that the direct table
  // covers; returns the bytes it used.
  std::size_t feedFast(std::string_view bytes);
  // Hands on the first size bytes of the run.
  void flushRun(std::size_t size);
  // A letter and the hamza or madda sign after it, written from from to to,
  // handed on as the one letter joined they make.
  void takeJoined(const unsigned char* from, const unsigned char* to, char32_t joined);

  Encoding encoding_;
  CharSink& sink_;
  Utf8Decoder utf8_;
  Utf16Decoder utf16_;
  // A UTF-16 text's characters in UTF-8, read on from there.
  std::string fromUtf16_;
  std::int64_t invalid_ = 0;
  bool atStart_ = true;
  // A letter that a following hamza or madda sign may still join.
  char32_t held_ = 0;
  std::string heldDisplay_;
  std::string analysed_;
  // Room for the windows-1256 bytes of a run of characters it has as they
  // stand, handed on together.
  std::string run_;
};

}  // namespace gloss
