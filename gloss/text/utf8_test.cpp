#include "gloss/text/utf8.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace gloss {
namespace {

// Code points and the bytes each was read from, fed in pieces of `piece` bytes.
std::vector<std::pair<char32_t, std::string>> decode(const std::string& text, std::size_t piece) {
  std::vector<std::pair<char32_t, std::string>> got;
  Utf8Decoder d;
  const auto emit = [&got](char32_t c, std::string_view raw) { got.emplace_back(c, std::string(raw)); };
  for (std::size_t i = 0; i < text.size(); i += piece) d.feed(std::string_view(text).substr(i, piece), emit);
  d.finish(emit);
  return got;
}

TEST(Utf8Decoder, DecodesValidAndMarksInvalidSequencesWhereverTheTextIsCut) {
  const char32_t bad = replacementCharacter;
  struct Case {
    const char* what;
    std::string text;
    std::vector<std::pair<char32_t, std::string>> want;
  };
  const std::vector<Case> cases = {
      {"ASCII and Arabic", "a\xD9\x85", {{U'a', "a"}, {0x0645, "\xD9\x85"}}},
      {"three and four bytes",
       "\xE2\x80\x94\xF0\x9F\x98\x80",
       {{0x2014, "\xE2\x80\x94"}, {0x1F600, "\xF0\x9F\x98\x80"}}},
      {"a lone continuation byte",
       "\x80"
       "a",
       {{bad, "\x80"}, {U'a', "a"}}},
      {"overlong two bytes", "\xC0\xAF", {{bad, "\xC0"}, {bad, "\xAF"}}},
      {"overlong three bytes", "\xE0\x80\xAF", {{bad, "\xE0"}, {bad, "\x80"}, {bad, "\xAF"}}},
      {"a surrogate", "\xED\xA0\x80", {{bad, "\xED"}, {bad, "\xA0"}, {bad, "\x80"}}},
      {"past U+10FFFF", "\xF4\x90\x80\x80", {{bad, "\xF4"}, {bad, "\x90"}, {bad, "\x80"}, {bad, "\x80"}}},
      {"a sequence broken by ASCII",
       "\xD9"
       "a",
       {{bad, "\xD9"}, {U'a', "a"}}},
      {"a sequence broken by the end", "a\xE2\x80", {{U'a', "a"}, {bad, "\xE2\x80"}}},
      {"a new lead in place of a continuation", "\xD9\xD9\x85", {{bad, "\xD9"}, {0x0645, "\xD9\x85"}}},
  };
  for (const Case& c : cases) {
    for (std::size_t piece = 1; piece <= 4; ++piece) {
      SCOPED_TRACE(std::string(c.what) + ", pieces of " + std::to_string(piece));
      EXPECT_EQ(decode(c.text, piece), c.want);
    }
  }
}

TEST(EncodingSniffer, ValidUtf8WithArabicIsUtf8AndAnythingElseWindows1256) {
  struct Case {
    const char* what;
    std::string text;
    bool complete;
    bool utf8;
  };
  const std::vector<Case> cases = {
      {"Arabic in UTF-8", "\xD9\x83\xD8\xAA\xD8\xA7\xD8\xA8 ok", true, true},
      {"the same bytes read as windows-1256 letters", "\xDF\xCA\xC7\xC8", true, false},
      {"ASCII only", "plain text", true, false},
      {"Cyrillic UTF-8 without Arabic", "\xD0\xBC\xD0\xB8\xD1\x80", true, false},
      {"Arabic with one invalid byte", "\xD9\x83\xFF", true, false},
      {"cut off at the end of the whole text", "\xD9\x83\xD8", true, false},
      {"cut off at the end of the first part", "\xD9\x83\xD8", false, true},
      {"a presentation form", "\xEF\xBB\xBB", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EncodingSniffer s;
    s.feed(c.text);
    EXPECT_EQ(s.isUtf8(c.complete), c.utf8);
  }

  // Whole texts fed in pieces of every size: a sequence cut between two
  // pieces is read as one.
  const std::string arabic = "\xD9\x83\xD8\xAA\xD8\xA7\xD8\xA8";
  const std::vector<std::pair<std::string, bool>> texts = {
      {arabic + "\xF0\x9F\x98\x80 \xE2\x80\xA6" + arabic, true},
      {"ascii text long enough to be read eight bytes at a time " + arabic, true},
      {arabic + std::string(40, 'a') + "\xED\xA0\x80", false},  // a surrogate
      {arabic + "\xC0\xAF", false},                             // an overlong slash
      {arabic + "\xE0\x9F\xBF", false},                         // an overlong form of three bytes
      {arabic + "\xF4\x90\x80\x80", false},                     // past U+10FFFF
      {arabic + "\xE2\x80", false},                             // broken off at the end
      {"\xEF\xBF\xBD" + arabic, true},                          // U+FFFD written in the text
      // within a run of two-byte characters, read eight bytes at a time
      {arabic + arabic + "\xD8\xA7\xC1\xBF" + arabic, false},  // an overlong form
      {arabic + arabic + "\xD8\xA7\xD8\xD8" + arabic, false},  // a lead without its continuation
      {arabic + arabic + "\xD8\xA7\xA7\xD8" + arabic, false},  // a continuation alone
      {arabic + "\xD0\xBC\xD0\xB8\xD1\x80\xC2\x80" + arabic, true},
  };
  for (const auto& [text, utf8] : texts) {
    for (std::size_t piece = 1; piece <= text.size(); ++piece) {
      EncodingSniffer s;
      for (std::size_t i = 0; i < text.size(); i += piece) s.feed(std::string_view(text).substr(i, piece));
      EXPECT_EQ(s.isUtf8(true), utf8) << "pieces of " << piece;
    }
  }
}

// The check of eight bytes at once takes them exactly when the decoder reads
// them as characters of one and two bytes, a last lead left to the caller.
TEST(ShortCharacters, AgreesWithTheDecoder) {
  const unsigned char bytes[] = {0x00, 0x20, 0x41, 0x7F, 0x80, 0x9F, 0xBF, 0xC0, 0xC1,
                                 0xC2, 0xD8, 0xDF, 0xE0, 0xE2, 0xEF, 0xF0, 0xF4, 0xFF};
  std::uint32_t state = 12345;
  std::array<int, 9> seen{};
  for (int n = 0; n < 300000; ++n) {
    unsigned char eight[8];
    for (unsigned char& b : eight) {
      state = state * 1103515245u + 12345u;
      // Mostly ASCII, leads and continuations, so that whole runs come up.
      const std::uint32_t r = state >> 16;
      switch (r % 4) {
        case 0:
          b = bytes[r / 4 % sizeof bytes];
          break;
        case 1:
          b = static_cast<unsigned char>(0xC2 + r / 4 % 30);
          break;
        case 2:
          b = static_cast<unsigned char>(0x80 + r / 4 % 64);
          break;
        default:
          b = static_cast<unsigned char>(0x20 + r / 4 % 90);
          break;
      }
    }
    // 8 when the decoder reads the eight bytes as valid characters of one
    // and two bytes; 7 when it reads the first seven so and the last is a
    // lead of two bytes; 0 otherwise.
    const auto shortOnly = [](const unsigned char* from, std::size_t size) {
      bool ok = true;
      Utf8Decoder d;
      const auto take = [&](char32_t c, std::string_view raw) {
        if (c == replacementCharacter || raw.size() > 2) ok = false;
      };
      d.feed(std::string_view(reinterpret_cast<const char*>(from), size), take);
      d.finish(take);
      return ok;
    };
    std::size_t want = 0;
    if (shortOnly(eight, 8)) {
      want = 8;
    } else if (shortOnly(eight, 7) && eight[7] >= 0xC2 && eight[7] <= 0xDF) {
      want = 7;
    }
    const std::size_t got = shortCharacters(eight);
    ++seen[got];
    ASSERT_EQ(got, want) << ::testing::PrintToString(std::string(eight, eight + 8));
  }
  EXPECT_GT(seen[8], 100);
  EXPECT_GT(seen[7], 100);
}

// The tally counts what the decoder hands out, wherever the bytes end.
TEST(TallyUtf8, CountsWhatTheDecoderGives) {
  const std::vector<std::string> texts = {
      "a\xD9\x85",
      "\xE2\x80\x94\xF0\x9F\x98\x80",
      "\x80"
      "a",
      "\xC0\xAF",
      "\xE0\x80\xAF",
      "\xED\xA0\x80",
      "\xF4\x90\x80\x80",
      "\xD9"
      "a",
      "a\xE2\x80",
      "\xD9\xD9\x85",
      "\xE2\x80"
      "A\xF0\x9F\x98",
      "\xFF\xFE\xEF\xBF\xBD\xF0\x9F\x98\x80\xC3",
  };
  for (const std::string& text : texts) {
    for (const bool complete : {true, false}) {
      SCOPED_TRACE(::testing::PrintToString(text) + (complete ? ", whole" : ", a beginning"));
      Utf8Tally want;
      Utf8Decoder d;
      const auto count = [&want](char32_t c, std::string_view raw) {
        ++want.characters;
        if (c == replacementCharacter && raw != "\xEF\xBF\xBD") {
          ++want.invalid;
        } else if (raw.size() > 1) {
          ++want.longer;
        }
      };
      d.feed(text, count);
      if (complete) d.finish(count);
      const Utf8Tally got = tallyUtf8(text, complete);
      EXPECT_EQ(got.characters, want.characters);
      EXPECT_EQ(got.invalid, want.invalid);
      EXPECT_EQ(got.longer, want.longer);
    }
  }
}

TEST(AppendUtf8, WritesEachLength) {
  std::string out;
  for (const char32_t c : {U'a', char32_t{0x0645}, char32_t{0x2014}, char32_t{0x1F600}}) appendUtf8(c, out);
  EXPECT_EQ(out, "a\xD9\x85\xE2\x80\x94\xF0\x9F\x98\x80");
}

}  // namespace
}  // namespace gloss
