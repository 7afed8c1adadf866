// What the reading of the text reports, as events: the driver hands them to
// its TextEvents, in the order of the text. The page and console of a
// translator run are one writer of them (PageWriter).
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/short_string.hpp"

namespace translator {

class TextEvents {
 public:
  virtual ~TextEvents() = default;
  // A byte of the text that is not part of a word, after the mapping of the input bytes.
  virtual void separator(char byte) = 0;
  // A word as gathered from the text, and its coded form (cut to 25 letters).
  virtual void word(std::string_view gathered, const platform::ShortString<25>& coded) = 0;
  // The reading reached the byte of this number: 1, 1001, 2001 and so on,
  // each before that byte is read.
  virtual void progress(std::int64_t byteNumber) = 0;
};

}  // namespace translator
