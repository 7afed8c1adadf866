// The Arabic letter each byte of the working alphabet stands for, to show a
// coded stem or headword in Arabic. The code table folds several letters
// into one working byte; each is shown as the plain letter: not a hamza or
// madda carrier, an Arabic letter before a Persian one or any other
// character, else the lowest byte.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "translator/code_table.hpp"

namespace gloss {

class StemLetters {
 public:
  explicit StemLetters(const translator::CodeTable& codeTable);

  // The UTF-8 letter of the working byte b.
  const std::string& of(unsigned char b) const { return letters_[b]; }
  // The letters of a coded word, in UTF-8.
  std::string word(std::string_view coded) const;

 private:
  std::array<std::string, 256> letters_;
};

}  // namespace gloss
