/*
 * Tests Utf16Decoder alone, then TextDecoder with UTF-16 and UTF-8 input. The helpers build bytes
 * in either order and decode them in pieces of a chosen size. Chars joins what the decoder hands
 * on into one shown and one read string, so results compare equal however the calls were divided.
 */
#include "gloss/text/utf16.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gloss/text/text_decoder.hpp"

namespace gloss {
namespace {

// The UTF-16 of code points in either byte order.
std::string utf16(const std::vector<char32_t>& units, bool bigEndian) {
  // Each element gives exactly two bytes, so a character past U+FFFF must be passed as its two
  // surrogates, as D83D DE00 is for U+1F600.
  std::string out;
  for (const char32_t u : units) {
    const auto hi = static_cast<char>(u >> 8);
    const auto lo = static_cast<char>(u & 0xFF);
    out += bigEndian ? std::string{hi, lo} : std::string{lo, hi};
  }
  return out;
}

std::string decode(const std::string& bytes, bool bigEndian, std::size_t piece, std::int64_t& invalid) {
  Utf16Decoder d(bigEndian);
  std::string out;
  for (std::size_t i = 0; i < bytes.size(); i += piece) d.feed(std::string_view(bytes).substr(i, piece), out);
  // finish may still add a U+FFFD and raise the count, so invalid is read after it.
  d.finish(out);
  invalid = d.invalid();
  return out;
}

TEST(Utf16Decoder, DecodesUnitsAndPairsAndMarksLoneSurrogatesWhereverTheTextIsCut) {
  struct Case {
    const char* what;
    std::vector<char32_t> units;
    std::string extra;  // bytes after the units
    std::string utf8;
    std::int64_t invalid;
  };
  const std::vector<Case> cases = {
      {"ASCII and Arabic", {'a', 0x0643, ' '}, "", "a\xD9\x83 ", 0},
      {"a pair", {0xD83D, 0xDE00}, "", "\xF0\x9F\x98\x80", 0},
      {"a second surrogate alone",
       {'a', 0xDE00, 'b'},
       "",
       "a\xEF\xBF\xBD"
       "b",
       1},
      {"a first surrogate before a letter",
       {0xD83D, 'b'},
       "",
       "\xEF\xBF\xBD"
       "b",
       1},
      {"a first surrogate at the end", {'a', 0xD83D}, "", "a\xEF\xBF\xBD", 1},
      {"an odd byte at the end", {'a'}, "x", "a\xEF\xBF\xBD", 1},
  };
  for (const Case& c : cases) {
    for (const bool be : {false, true}) {
      // Pieces of one byte cut every unit in two, pieces of two cut between the surrogates of a
      // pair, and pieces of three fall by turns inside a unit and between units.
      for (std::size_t piece = 1; piece <= 3; ++piece) {
        SCOPED_TRACE(std::string(c.what) + (be ? ", BE" : ", LE") + ", pieces of " + std::to_string(piece));
        std::int64_t invalid = 0;
        EXPECT_EQ(decode(utf16(c.units, be) + c.extra, be, piece, invalid), c.utf8);
        EXPECT_EQ(invalid, c.invalid);
      }
    }
  }
}

class Chars final : public CharSink {
 public:
  void take(std::string_view display, std::string_view analysed) override {
    shown += display;
    read += analysed;
  }
  std::string shown;
  std::string read;
};

// A UTF-16 text, its mark included, gives the characters of its UTF-8 form.
TEST(TextDecoder, ReadsUtf16AsItsUtf8Form) {
  // The mark stands first and an alef with its hamza sign last, so the start of the text and a
  // letter held back for a sign are both covered.
  const std::vector<char32_t> text = {0xFEFF, 0x0643, 0x062A, 0x0627, 0x0628, ' ', 'o', 'k', 0x0627, 0x0654};
  Chars fromUtf8;
  TextDecoder utf8(Encoding::utf8, fromUtf8);
  utf8.feed("\xEF\xBB\xBF\xD9\x83\xD8\xAA\xD8\xA7\xD8\xA8 ok\xD8\xA7\xD9\x94");
  utf8.finish();
  for (const Encoding e : {Encoding::utf16le, Encoding::utf16be}) {
    Chars got;
    TextDecoder d(e, got);
    const std::string bytes = utf16(text, e == Encoding::utf16be);
    // The 20 bytes go in as six pieces of three and one of two; the first piece already ends
    // inside a unit.
    for (std::size_t i = 0; i < bytes.size(); i += 3) d.feed(std::string_view(bytes).substr(i, 3));
    d.finish();
    EXPECT_EQ(got.shown, fromUtf8.shown) << encodingName(e);
    EXPECT_EQ(got.read, fromUtf8.read) << encodingName(e);
    EXPECT_EQ(d.invalidSequences(), 0);
  }
  EXPECT_EQ(fromUtf8.read, "\xDF\xCA\xC7\xC8 ok\xC3");  // the mark gone, alef and hamza one letter
}

TEST(TextDecoder, CountsTheInvalidSequencesItShowsAsReplacementCharacters) {
  Chars got;
  TextDecoder d(Encoding::utf8, got);
  d.feed("a\xFF\xD9");
  // 83 completes the D9 that ended the piece before and gives U+0643, so a character cut between
  // pieces is not counted.
  d.feed("\x83\xC0\xAF \xEF\xBF\xBD\xE2\x80");
  // E2 80 lacks its third byte, which could still come until finish is called; the two bytes then
  // count as one sequence.
  d.finish();
  // FF, C0, AF and the E2 80 broken off; U+FFFD written in the text is no error.
  EXPECT_EQ(d.invalidSequences(), 4);
  // Five U+FFFD are shown against four counted, since the one written in the text looks the same.
  EXPECT_EQ(got.shown, "a\xEF\xBF\xBD\xD9\x83\xEF\xBF\xBD\xEF\xBF\xBD \xEF\xBF\xBD\xEF\xBF\xBD");
}

}  // namespace
}  // namespace gloss
