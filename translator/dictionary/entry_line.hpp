// A line of slovarh.txt: the headword, the class and the translation, apart
// by blanks and tabs. The translation runs from its first character to the
// end of the line, blanks and all.
#pragma once

#include <cstdint>
#include <string_view>

#include "translator/dictionary/table.hpp"

namespace translator {

enum class EntryLineKind : std::uint8_t {
  none,     // empty, a comment, or blanks and tabs alone: no entry at all
  entry,    // an entry
  damaged,  // fewer than three fields: the translation is missing
};

struct EntryLine {
  EntryLineKind kind = EntryLineKind::none;
  // For an entry: the fields as the line has them, uncut.
  std::string_view headword;
  char classLetter = 0;  // the first character of the second field
  std::string_view translation;
};

EntryLine parseEntryLine(std::string_view line);

// The tags of an entry of the class: the class letter and nine dots.
inline ShortString<12> entryTags(char classLetter) {
  ShortString<12> tags("..........");
  tags[0] = classLetter;
  return tags;
}

// The key of an entry: its headword (the first 25 bytes) and its tags.
inline DictKey entryKey(std::string_view headword, char classLetter) {
  DictKey key;
  key.word = headword;
  key.tags = entryTags(classLetter);
  return key;
}

}  // namespace translator
