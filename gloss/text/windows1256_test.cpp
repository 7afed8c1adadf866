/*
 * Checks the windows-1256 conversion from both ends: all 256 bytes go to Unicode and back, and
 * chosen characters outside the page go through the fold table. The order of the fold table is
 * tested as well, because the lookup relies on it, and so is the joining of letters with hamza and
 * madda signs.
 */
#include "gloss/text/windows1256.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gloss/text/windows1256_folds.hpp"

namespace gloss {
namespace {

std::string to1256(std::u32string_view text) {
  std::string out;
  for (const char32_t c : text) appendWindows1256(c, out);
  return out;
}

TEST(Windows1256, EveryByteComesBackThroughUnicode) {
  // Starts at 0 on purpose: U+0000 has to come back as a zero byte, not as the blank of an unknown
  // character.
  for (int b = 0; b < 256; ++b) {
    const char32_t c = fromWindows1256(static_cast<unsigned char>(b));
    SCOPED_TRACE(b);
    EXPECT_EQ(to1256(std::u32string(1, c)), std::string(1, static_cast<char>(b)));
  }
}

TEST(Windows1256, WhatTheCodePageLacksFoldsDropsOrEndsTheWord) {
  struct Case {
    const char* what;
    std::u32string text;
    std::string want;
  };
  // The wanted strings are windows-1256 bytes: alef wasla comes out as plain alef, 0xC7, and
  // U+0100, which has no fold, as a blank between 0xE3 and 0xE4.
  const std::vector<Case> cases = {
      {"letters it has", U"\u0643\u062A\u0627\u0628", "\xDF\xCA\xC7\xC8"},
      {"alef wasla is alef", U"\u0671\u0644\u0644\u0647", "\xC7\xE1\xE1\xE5"},
      {"Farsi yeh is yeh", U"\u06CC", "\xED"},
      {"veh is feh", U"\u06A4", "\xDD"},
      {"superscript alef, a mark it lacks, is dropped", U"\u0647\u0670\u0630\u0627", "\xE5\xD0\xC7"},
      {"a Quranic mark is dropped", U"\u0645\u06DF", "\xE3"},
      {"a presentation form is its letter", U"\uFE8D\uFEE0", "\xC7\xE1"},
      {"the lam-alef ligature is two letters", U"\uFEFB", "\xE1\xC7"},
      {"Arabic-Indic digits are ASCII digits", U"\u0661\u0669\u06F5", "195"},
      {"the Arabic full stop is a point", U"\u06D4", "."},
      {"a Latin letter it lacks ends the word", U"\u0645\u0100\u0646", "\xE3 \xE4"},
      {"an emoji ends the word", U"\U0001F600", " "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(to1256(c.text), c.want);
  }
}

TEST(Windows1256, FoldTableIsSortedAndNeverFoldsWhatTheCodePageHas) {
  for (std::size_t i = 0; i < windows1256FoldCount; ++i) {
    const Fold& f = windows1256Folds[i];
    SCOPED_TRACE(static_cast<unsigned>(f.from));
    // Strictly less, so a code point listed twice fails too.
    if (i > 0) {
      EXPECT_LT(windows1256Folds[i - 1].from, f.from);
    }
    // A fold for a character of the page would be dead, since appendWindows1256 looks for the
    // page's own byte first.
    for (int b = 128; b < 256; ++b) EXPECT_NE(fromWindows1256(static_cast<unsigned char>(b)), f.from);
  }
}

TEST(Windows1256, HamzaAndMaddaSignsComposeWithTheirLetter) {
  EXPECT_EQ(composeWithSign(0x0627, 0x0654), char32_t{0x0623});
  EXPECT_EQ(composeWithSign(0x0627, 0x0655), char32_t{0x0625});
  EXPECT_EQ(composeWithSign(0x0627, 0x0653), char32_t{0x0622});
  EXPECT_EQ(composeWithSign(0x0648, 0x0654), char32_t{0x0624});
  EXPECT_EQ(composeWithSign(0x064A, 0x0654), char32_t{0x0626});
  // Beh takes no sign in this page, so the pair gives 0.
  EXPECT_EQ(composeWithSign(0x0628, 0x0654), char32_t{0});
}

}  // namespace
}  // namespace gloss
