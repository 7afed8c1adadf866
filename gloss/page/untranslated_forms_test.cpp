/*
 * Checks the order top() gives, with ties broken by bytes, and that either budget, of forms or of
 * bytes, stops new forms while kept ones go on counting.
 */
#include "gloss/page/untranslated_forms.hpp"

#include <gtest/gtest.h>

namespace gloss {
namespace {

using Top = std::vector<std::pair<std::string, std::uint32_t>>;

TEST(UntranslatedForms, MostFrequentFirstThenByBytes) {
  UntranslatedForms forms;
  for (const char* f : {"b", "a", "c", "b", "c", "d", "c", "a"}) forms.add(f);
  EXPECT_EQ(forms.top(3), (Top{{"c", 3}, {"a", 2}, {"b", 2}}));
  EXPECT_EQ(forms.top(10).size(), 4u);
  EXPECT_FALSE(forms.capped());
}

TEST(UntranslatedForms, PastItsBudgetCountsOnlyTheFormsItKeeps) {
  struct Case {
    std::size_t maxForms, maxBytes;
  };
  // Under the limit of 5 bytes, "aa" and "bb" take 4 and "cc" would make 6, so both cases refuse
  // the same form.
  for (const Case c : {Case{2, 1000}, Case{1000, 5}}) {
    UntranslatedForms forms(c.maxForms, c.maxBytes);
    for (const char* f : {"aa", "bb", "cc", "aa", "cc", "bb"}) forms.add(f);
    EXPECT_TRUE(forms.capped());
    EXPECT_EQ(forms.distinct(), 2u);
    EXPECT_EQ(forms.top(5), (Top{{"aa", 2}, {"bb", 2}}));
  }
}

}  // namespace
}  // namespace gloss
