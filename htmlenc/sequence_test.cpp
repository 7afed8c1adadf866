#include "htmlenc/sequence.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace htmlenc {
namespace {

TEST(HtmlencSeqLength, BoundariesOfEachLeadRange) {
  const std::vector<std::pair<int, int>> cases = {
      {0x80, 0}, {0xBF, 0}, {0xC0, 2}, {0xDF, 2}, {0xE0, 3}, {0xEF, 3}, {0xF0, 10}, {0xF7, 10}, {0xFF, 10},
  };
  for (const auto& [lead, n] : cases) {
    EXPECT_EQ(seqLength(static_cast<std::uint8_t>(lead)), n) << std::hex << lead;
  }
}

TEST(HtmlencLIzArrb, TakesTheLowBitsOfWhateverFollows) {
  struct Case {
    std::string bytes;
    std::int32_t value;
  };
  const std::vector<Case> cases = {
      {"\xD0\x90", 0x0410},     {"\xD1\x8F", 0x044F},     {"\xDF\xBF", 0x07FF},
      {"\xE2\x80\xA6", 0x2026}, {"\xEF\xBF\xBF", 0xFFFF}, {"\xC0\x80", 0},  // overlong zero
      {"\xE0\x81\x81", 0x41},                                               // overlong 'A'
      {"\xED\xA0\x80", 0xD800},                                             // a surrogate is not rejected
      {"\xD0\x41", 0x0401},  // an ASCII byte as second byte: its low six bits
      {"\xD0\xFF", 0x043F},  // as is any byte
      {"\xE2\xD0\x90", 0x2410},
  };
  for (const Case& c : cases) {
    const auto* seq = reinterpret_cast<const std::uint8_t*>(c.bytes.data());
    EXPECT_EQ(l_iz_arrb(static_cast<int>(c.bytes.size()), seq), c.value) << std::hex << c.value;
  }
}

}  // namespace
}  // namespace htmlenc
