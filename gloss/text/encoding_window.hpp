// The first bytes of a text, gathered until its encoding can be told from
// them: up to 64 KB from the first byte that is not plain ASCII, or the
// whole text when it is shorter. Plain ASCII reads alike in every 8-bit
// encoding, so a text that begins with more of it than that hands it on
// before the encoding is told; from there on, only the encodings that do
// not depend on the first bytes remain. At most about 256 KB are held (with
// pieces of the text of up to 64 KB).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "gloss/text/encoding_guess.hpp"

namespace gloss {

class EncodingWindow {
 public:
  // The bytes from the first that is not plain ASCII on that tell the encoding.
  static constexpr std::size_t span = std::size_t{64} * 1024;

  // The next bytes of the text; empty bytes are its end.
  void take(std::string_view bytes);
  // Whether the window holds what tells the encoding.
  [[nodiscard]] bool full() const { return ended_ || (other_ != npos && held_.size() >= other_ + span); }
  // Whether what is held is plain ASCII that may go on before the encoding
  // is told: more of it than the span, and nothing else yet.
  [[nodiscard]] bool plainGoesOn() const { return other_ == npos && !ended_ && held_.size() >= span; }
  // That plain ASCII, held no more once handed out; empty while there is none.
  std::string takePlain();
  // The verdict on what is held (once full).
  [[nodiscard]] EncodingVerdict verdict() const { return tellEncoding(held_, from_, ended_); }
  // What is held, and letting it go once handed on.
  [[nodiscard]] std::string_view held() const { return held_; }
  void clear() { held_.clear(); }

 private:
  static constexpr std::size_t npos = std::string::npos;

  std::string held_;
  std::uint64_t from_ = 0;    // the place in the text of the first byte held
  std::size_t other_ = npos;  // where in held_ the first byte that is not plain ASCII stands
  bool ended_ = false;
};

}  // namespace gloss
