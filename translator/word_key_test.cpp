/*
 * Checks how a word becomes a dictionary key, using an identity table with three changed entries
 * so that mapped and unmapped bytes can be told apart.
 */
#include "translator/word_key.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace translator {
namespace {

TEST(WordKey, TheFirstTwentyFiveBytesThroughTheCodeTableWithTheWordStartTags) {
  CodeTable t = identityCodeTable();
  t['a'] = 0xE0;
  t[0xFF] = 'z';
  t['q'] = 'a';  // mapped once: a byte that becomes 'a' does not go on to 0xE0
  struct Case {
    const char* what;
    std::string word, coded;
  };
  // "\xE0" stands apart from "bz" because b is a hex digit and would join the escape. In the 24 +
  // "aqqq" case, the a at index 24 is the last byte kept.
  const std::vector<Case> cases = {
      {"an empty word", "", ""},
      {"every byte mapped, the length kept", "ab\xFF",
       "\xE0"
       "bz"},
      {"mapped once", "qa", "a\xE0"},
      {"twenty-five bytes stay whole", std::string(25, 'a'), std::string(25, '\xE0')},
      {"the bytes past the twenty-fifth are left out", std::string(24, 'b') + "aqqq",
       std::string(24, 'b') + "\xE0"},
      {"a long word", std::string(255, 'a'), std::string(25, '\xE0')},
  };
  for (const Case& c : cases) {
    const DictKey key = wordKey(c.word, t);
    EXPECT_EQ(key.word.str(), c.coded) << c.what;
    // The tags are the same for each case, even the empty word.
    EXPECT_EQ(key.tags.str(), "x.........") << c.what;
  }
}

}  // namespace
}  // namespace translator
