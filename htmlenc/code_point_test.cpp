#include "htmlenc/code_point.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace htmlenc {
namespace {

TEST(HtmlencWriteCodePoint, LettersPunctuationAndReferences) {
  struct Case {
    std::uint16_t v;
    std::string out;
  };
  const std::vector<Case> cases = {
      {0x0410, "\x80"},  // А
      {0x042F, "\x9F"},  // Я
      {0x0430, "\xA0"},  // а
      {0x043F, "\xAF"},  // п
      {0x0440, "\xE0"},  // р
      {0x044F, "\xEF"},  // я
      {0x0401, "\xF0"},  // Ё
      {0x0451, "\xF1"},  // ё
      {0x0400, "&#1024;"}, {0x040F, "&#1039;"}, {0x0450, "&#1104;"},
      {0x0404, "&#1028;"},  // Ukrainian Є has no byte of its own
      {0x0456, "&#1110;"}, {0x2013, "-"},       {0x2014, "-"},
      {0x2015, "&#8213;"}, {0x00AB, "\""},      {0x00BB, "\""},
      {0x201C, "\""},      {0x201D, "\""},      {0x201E, "&#8222;"},
      {0x2026, "..."},     {0x00A0, "&nbsp;"},  {0x0627, "&#1575;"},
      {0x00E9, "&#233;"},  {0x0000, "&#0;"},    {0x0041, "&#65;"},  // only an overlong form can carry it here
      {0x07FF, "&#2047;"}, {0x0800, "&#2048;"}, {0xFFFF, "&#65535;"},
  };
  for (const Case& c : cases) {
    // Guard bytes past the room the caller leaves must survive.
    std::string buf(maxCodePointOutput + 4, '#');
    const std::size_t n = writeCodePoint(c.v, buf.data());
    EXPECT_EQ(buf.substr(0, n), c.out) << std::hex << c.v;
    EXPECT_EQ(buf.substr(maxCodePointOutput), "####") << std::hex << c.v;
  }
}

}  // namespace
}  // namespace htmlenc
