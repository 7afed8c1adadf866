// What the strip table makes of each byte of a windows-1256 text. The table
// is read by replacer's own parser and run through its engine; since each of its
// patterns is a single byte, a pattern can only ever match the byte just
// read, so the engine's output for each byte value alone is its output for
// that byte anywhere in a text, and the map gives the same bytes as the
// replacement run over the whole text.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "platform/file_system.hpp"

namespace gloss {

class StripMap {
 public:
  // Every byte as it is.
  StripMap();

  std::string_view of(unsigned char b) const { return replacement_[b]; }

  // Builds the map from the replacement table at path. False, with the
  // reason in error, when the table cannot be read or has a pattern of other
  // than one byte.
  bool load(platform::FileSystem& fs, const std::string& path, std::string& error);

 private:
  std::array<std::string, 256> replacement_;
};

}  // namespace gloss
