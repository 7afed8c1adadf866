// The conversion of a UTF-8 byte stream into code page 866 text.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "htmlenc/letter_blocks.hpp"
#include "platform/buffered_io.hpp"
#include "platform/console.hpp"

namespace htmlenc {

// Converts the input as it is fed in pieces of any size; a sequence may span
// two pieces. A byte that cannot start a sequence is reported on the console
// and marked in the output as "$" and its two hex digits.
class Encoder {
 public:
  explicit Encoder(platform::BufferedWriter& out, platform::Console& console,
                   LetterBlockConverter blocks = letterBlockConverters().front())
      : out_(out), console_(console), blocks_(blocks) {}

  void feed(std::string_view bytes);
  // The end of the input. A sequence it cuts short is reported and marked
  // like a byte that cannot start one, and the bytes after its lead byte are
  // converted again as ordinary input. What is converted goes to the writer.
  void finish();

 private:
  static constexpr std::size_t outSize = 65536;

  // Converts bytes whose first byte is at input position pos_; returns how
  // many it used. Stops early before a sequence that runs past the end.
  std::size_t convert(const std::uint8_t* p, const std::uint8_t* end);
  bool completePending(const std::uint8_t*& p, const std::uint8_t* end);
  void mark(std::uint8_t b, std::uint64_t pos);
  void emitSequence(int n, const std::uint8_t* seq);
  void drain();

  platform::BufferedWriter& out_;
  platform::Console& console_;
  LetterBlockConverter blocks_;
  std::uint64_t pos_ = 0;
  // A sequence begun at the end of one piece, its bytes so far.
  std::array<std::uint8_t, 3> pending_{};
  std::size_t pendingSize_ = 0;
  std::uint64_t pendingPos_ = 0;
  std::array<char, outSize> buf_{};
  std::size_t used_ = 0;
};

// Converts the whole input to the output.
void encode(platform::BufferedReader& in, platform::BufferedWriter& out, platform::Console& console);

}  // namespace htmlenc
