#include "gloss/page/written_details.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gloss/page/recent_blocks.hpp"

namespace gloss {
namespace {

TEST(WrittenDetails, KeepsEachFormWithItsIdDisplayAndReadings) {
  WrittenDetails w;
  const std::vector<std::uint32_t> readings = {7u << 8, 7u << 8 | 1, 12u << 8};
  ASSERT_TRUE(w.add("ktb", hashWord("ktb"), "kataba", readings, 5));
  ASSERT_TRUE(w.add("qwl", hashWord("qwl"), "", {}, 6));
  WrittenDetails::Written got;
  ASSERT_TRUE(w.find("ktb", hashWord("ktb"), got));
  EXPECT_EQ(got.id, 5u);
  EXPECT_EQ(got.display, "kataba");
  EXPECT_EQ(std::vector<std::uint32_t>(got.readings.begin(), got.readings.end()), readings);
  ASSERT_TRUE(w.find("qwl", hashWord("qwl"), got));
  EXPECT_EQ(got.id, 6u);
  EXPECT_TRUE(got.readings.empty());
  EXPECT_FALSE(w.find("ktbt", hashWord("ktbt"), got));
  // A form is written once: a second add is refused.
  EXPECT_FALSE(w.add("ktb", hashWord("ktb"), "ktb", {}, 9));
}

// Forms whose hashes fall on the same slot (here: all of them) are told
// apart by their bytes.
TEST(WrittenDetails, TellsFormsOfOneHashApart) {
  WrittenDetails w(8, 256);
  for (int i = 0; i < 5; ++i) ASSERT_TRUE(w.add(std::string(1 + i, 'a'), 42, "", {}, 100 + i));
  for (int i = 0; i < 5; ++i) {
    WrittenDetails::Written got;
    ASSERT_TRUE(w.find(std::string(1 + i, 'a'), 42, got));
    EXPECT_EQ(got.id, 100u + i);
  }
}

// Past its forms or bytes the set records nothing more, and what it holds stays.
TEST(WrittenDetails, RecordsNothingOnceFull) {
  WrittenDetails byForms(3, 1024);
  for (int i = 0; i < 3; ++i)
    ASSERT_TRUE(byForms.add(std::to_string(i), hashWord(std::to_string(i)), "", {}, i + 1));
  EXPECT_FALSE(byForms.add("x", hashWord("x"), "", {}, 9));
  EXPECT_EQ(byForms.size(), 3u);
  WrittenDetails byBytes(100, 10);
  ASSERT_TRUE(byBytes.add("abcd", 1, "efgh", {}, 1));
  EXPECT_FALSE(byBytes.add("ijk", 2, "", {}, 2));
  WrittenDetails::Written got;
  EXPECT_TRUE(byBytes.find("abcd", 1, got));
  EXPECT_FALSE(byBytes.find("ijk", 2, got));
}

}  // namespace
}  // namespace gloss
