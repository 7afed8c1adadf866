/*
 * Runs tellEncoding over a table of short byte strings, one for each way a text is accepted or
 * refused, and compares the whole verdict: acceptance, encoding and the exact wording of what was
 * seen. Several cases stand in pairs on either side of a limit, so a shifted threshold fails one
 * of the two. The samples are built from the same Arabic word in both encodings, repeated or with
 * stray bytes added.
 */
#include "gloss/text/encoding_guess.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gloss {
namespace {

// كتاب in UTF-8 and in windows-1256.
const std::string kitab = "\xD9\x83\xD8\xAA\xD8\xA7\xD8\xA8";
// Not valid UTF-8: DF opens a two-byte sequence, but CA cannot continue one.
const std::string kitab1256 = "\xDF\xCA\xC7\xC8";

// Appends whole strings, so NUL bytes inside s are repeated too.
std::string times(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

TEST(TellEncoding, EachKindOfTextIsToldOrRefusedWithWhatWasSeen) {
  struct Case {
    const char* what;
    std::string head;
    // Added to places in the message, which count from one: the NUL at index 5 of le16 with from
    // 100 is byte 106.
    std::uint64_t from;
    // False lets a unit or sequence cut off at the end of head pass as unfinished.
    bool complete;
    bool text;
    Encoding encoding;
    // Must match to the letter; empty for each accepted text.
    std::string seen;
  };
  const Encoding le = Encoding::utf16le;
  const Encoding be = Encoding::utf16be;
  const Encoding u8 = Encoding::utf8;
  const Encoding w = Encoding::windows1256;
  // كت a in UTF-16 of either order, without a byte-order mark.
  const std::string le16 = std::string("\x43\x06\x2A\x06\x20\x00\x61\x00", 8);
  // The length is given because a NUL inside the literal would otherwise end the string early.
  const std::string be16 = std::string("\x06\x43\x06\x2A\x00\x20\x00\x61", 8);
  // 1,500 characters of UTF-8.
  const std::string long8 = times(kitab + " ", 300);
  // Limits by number: 1 control in 100 bytes passes, 1 in 50 does not; 1 Arabic letter in 2 high
  // bytes is enough; 2 invalid sequences after long8 pass, 3 do not.
  const std::vector<Case> cases = {
      {"a UTF-16 LE mark", "\xFF\xFE" + le16, 0, true, true, le, ""},
      {"a UTF-16 BE mark", "\xFE\xFF" + be16, 0, true, true, be, ""},
      {"a UTF-8 mark", "\xEF\xBB\xBF" + kitab, 0, true, true, u8, ""},
      {"UTF-16 LE without a mark", le16, 0, true, true, le, ""},
      {"UTF-16 BE without a mark", be16, 0, true, true, be, ""},
      {"UTF-16 LE cut in a unit, more to come", le16 + "\x43", 0, false, true, le, ""},
      {"UTF-16 further in is no UTF-16", le16, 100, true, false, le, "not text: a NUL byte at byte 106"},
      {"a mark further in is no mark", "\xFF\xFE" + kitab1256, 100, true, true, w, ""},
      {"UTF-8 Arabic", kitab + " ok", 0, true, true, u8, ""},
      {"UTF-8 without Arabic", "\xD0\xBC\xD0\xB8\xD1\x80", 0, true, true, u8, ""},
      {"UTF-8 with one invalid byte", kitab + "\xFF " + kitab, 0, true, true, u8, ""},
      {"two invalid in 1,500 characters", long8 + "\xC0\xAF", 0, true, true, u8, ""},
      {"three invalid in 1,500 characters", long8 + "\xC0\xAF\xFF", 0, true, false, u8,
       "damaged UTF-8: 3 invalid sequences in 1503 characters, more than one in 1,000"},
      {"windows-1256 with a letter before a comma, valid UTF-8 by chance", kitab1256 + "\xA1 " + kitab1256, 0,
       true, true, w, ""},
      {"a sequence broken off where more is to come", kitab + "\xD8", 0, false, true, u8, ""},
      {"windows-1256 Arabic", kitab1256 + " " + kitab1256 + "\r\n", 0, true, true, w, ""},
      {"half the high bytes Arabic", "\xC7\xE9", 0, true, true, w, ""},
      {"Latin-1", "caf\xE9 cr\xE8me", 0, true, false, w,
       "neither UTF-8 (2 invalid sequences in 10 characters) nor windows-1256 (0 of the 2 bytes above 127 "
       "are Arabic letters or marks)"},
      {"a NUL byte", kitab1256 + std::string(1, '\0') + "x", 0, true, false, w,
       "not text: a NUL byte at byte 5"},
      {"many NUL bytes on the odd side", times(std::string("\x07\x00", 2), 10), 0, true, false, le,
       "not text: a NUL byte at byte 2"},
      {"2 % controls", "\x01" + std::string(49, 'a'), 0, true, false, w,
       "not text: 1 control character in 50 bytes"},
      {"1 % controls", "\x01" + std::string(99, 'a'), 0, true, true, w, ""},
      {"tabs, form feeds and the DOS end", "a\tb\fc\r\n\x1A", 0, true, true, w, ""},
      {"plain ASCII", "plain text\r\n", 0, true, true, w, ""},
      {"nothing", "", 0, true, true, w, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const EncodingVerdict v = tellEncoding(c.head, c.from, c.complete);
    EXPECT_EQ(v.text, c.text);
    // Made a std::string so that the characters are compared, not the pointers.
    EXPECT_EQ(encodingName(v.encoding), std::string(encodingName(c.encoding)));
    EXPECT_EQ(v.seen, c.seen);
  }
}

}  // namespace
}  // namespace gloss
