/*
 * Checks how a line is split into views and how a key is made from them: the parser keeps its
 * fields whole, and the cut to 25 bytes comes when entryKey builds the key.
 */
#include "translator/dictionary/entry_line.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace translator {
namespace {

TEST(EntryLine, KindsAndFieldsAsTheLineHasThem) {
  const std::string thirty(30, 'w');
  const std::string forty = "a translation of forty characters, whole";
  struct Case {
    const char* what;
    std::string line;
    EntryLineKind kind;
    std::string headword;
    char classLetter;
    std::string translation;
  };
  // The translation starts at the third field but does not end with it: p q r s with two blanks
  // behind it gives r s and both blanks.
  const std::vector<Case> cases = {
      {"empty", "", EntryLineKind::none, "", 0, ""},
      {"a comment", ";a n b", EntryLineKind::none, "", 0, ""},
      {"blanks and tabs", " \t  ", EntryLineKind::none, "", 0, ""},
      {"one field", "abc", EntryLineKind::damaged, "", 0, ""},
      {"two fields and blanks", "abc n  ", EntryLineKind::damaged, "", 0, ""},
      {"a leading blank makes ; a headword", " ;abc v xyz", EntryLineKind::entry, ";abc", 'v', "xyz"},
      {"the class is its first letter", "abc noun book", EntryLineKind::entry, "abc", 'n', "book"},
      {"tabs and runs of blanks apart", "\t abc  nx\tde f", EntryLineKind::entry, "abc", 'n', "de f"},
      {"the translation to the end of the line", "p q r s  ", EntryLineKind::entry, "p", 'q', "r s  "},
      {"nothing is cut", thirty + " n " + forty, EntryLineKind::entry, thirty, 'n', forty},
  };
  for (const Case& c : cases) {
    // The fields are views into c.line, which outlives e here; a temporary string would leave them
    // dangling.
    const EntryLine e = parseEntryLine(c.line);
    EXPECT_EQ(e.kind, c.kind) << c.what;
    if (c.kind != EntryLineKind::entry) continue;
    EXPECT_EQ(e.headword, c.headword) << c.what;
    EXPECT_EQ(e.classLetter, c.classLetter) << c.what;
    EXPECT_EQ(e.translation, c.translation) << c.what;
  }
}

TEST(EntryLine, TheKeyHasTheFirstTwentyFiveBytesAndTheClassWithNineDots) {
  // The headword has 24 plus 3, so 27 bytes, and the cut to 25 keeps b and drops c and d.
  const DictKey k = entryKey(std::string(24, 'a') + "bcd", 'v');
  EXPECT_EQ(k.word.str(), std::string(24, 'a') + "b");
  EXPECT_EQ(k.tags.str(), "v.........");
  EXPECT_EQ(entryKey("", 'n').tags.str(), "n.........");
}

}  // namespace
}  // namespace translator
