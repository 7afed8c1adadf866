#include "gloss/page/entry_glosses.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace gloss {
namespace {

// Tables whose entries 1, 2, ... have the translations given, in that order.
std::unique_ptr<Tables> tablesWith(const std::vector<std::string>& translations) {
  auto t = std::make_unique<Tables>();
  t->dictionary.n_slov = static_cast<int>(translations.size());
  t->glosses.assign(translations.size() + 1, Gloss{});
  for (std::size_t i = 0; i < translations.size(); ++i) {
    t->dictionary.sourceOrder[i + 1] = static_cast<Dictionary::Position>(i + 1);
    t->glosses[i + 1].translation = translations[i];
  }
  return t;
}

// Each gloss goes through the page's reading of a translation, then is
// escaped; whether it was kept or is made anew, the bytes are the same.
TEST(EntryGlosses, EveryGlossIsRightWhetherKeptOrMadeAnew) {
  const auto tables = tablesWith({"<a>", "b & c", "dd", "\"e\""});
  const std::vector<std::string> page = {"[&lt;a&gt;]", "[b &amp; c]", "[dd]", "[&quot;e&quot;]"};
  struct Case {
    std::size_t budget;
    std::size_t kept;  // the bytes of the glosses kept once every entry was shown
  };
  // 11 + 11 + 4 + 15 bytes: all fit; the first two; the third alone; none.
  for (const Case c : {Case{1000, 41}, Case{25, 22}, Case{10, 4}, Case{3, 0}}) {
    EntryGlosses glosses(
        *tables, [](std::string_view t) { return std::string("[").append(t).append("]"); }, c.budget);
    for (int round = 0; round < 3; ++round) {
      for (int entry = 1; entry <= 4; ++entry) {
        std::string out = "x";
        glosses.append(entry, out);
        EXPECT_EQ(out, "x" + page[static_cast<std::size_t>(entry - 1)]) << c.budget << " " << entry;
      }
    }
    EXPECT_EQ(glosses.keptBytes(), c.kept) << c.budget;
  }
}

// However many entries a text comes to find, the glosses kept stay within
// the budget; those found first stay kept.
TEST(EntryGlosses, ManyEntriesFoundKeepTheGlossesWithinTheBudget) {
  std::vector<std::string> translations;
  for (int i = 0; i < 5000; ++i) translations.push_back(std::string("перевод ").append(std::to_string(i)));
  const auto tables = tablesWith(translations);
  const std::size_t budget = 4096;
  EntryGlosses glosses(
      *tables, [](std::string_view t) { return std::string(t); }, budget);
  std::string out;
  for (int entry = 1; entry <= 5000; ++entry) {
    out.clear();
    glosses.append(entry, out);
    ASSERT_EQ(out, translations[static_cast<std::size_t>(entry - 1)]);
    ASSERT_LE(glosses.keptBytes(), budget);
  }
  EXPECT_GT(glosses.keptBytes(), budget - 20);
}

}  // namespace
}  // namespace gloss
