// The tables that come with replacer, found beside the program, on real
// Arabic text: UTF-8 to windows-1256 and back, and the diacritics stripped.
#include <gtest/gtest.h>

#include <string>

#include "tests/replacer/replacer_e2e.hpp"

namespace replacer_e2e {
namespace {

// Two lines with hamza forms, ta marbuta, alef maksura, diacritics with
// shadda, tatweel, the Arabic comma, semicolon and question mark, both kinds
// of Arabic-Indic digits, a ZWNJ and an LRM.
const std::string arabicUtf8 =
    "قالَ الكِنديُّ: إنَّ أعلى الصناعاتِ منزلةً، وأشرفَها مرتبةً صناعةُ الفلسفةِ؛ أليس كذلك؟ ١٩٨٤ ۲۰\r\n"
    "سُئِلَ المؤمنُ عن السماءِ فـــقال: آمنتُ\u200cبها\u200e.\r\n";
// The same in windows-1256, whose text writes the digits as 0 to 9.
const std::string arabic1256 = fromHex(
    "dec7e1f320c7e1dff6e4cfedf5f83a20c5e4f3f820c3dae1ec20c7e1d5e4c7dac7caf620e3e4d2e1c9f0a120e6c3d4d1ddf3e5c7"
    "20e3d1"
    "cac8c9f020d5e4c7dac9f520c7e1dde1d3ddc9f6ba20c3e1edd320dfd0e1dfbf20313938342032300d0ad3f5c6f6e1f320c7e1e3"
    "c4e3e4"
    "f520dae420c7e1d3e3c7c1f620dddcdcdcdec7e13a20c2e3e4caf59dc8e5c7fd2e0d0a");

std::string recode(const std::string& table, const std::string& input, harness::RunResult* result = nullptr) {
  Folder f;
  f.box.write("in.txt", input);
  const harness::RunResult r = f.run({"-n", table, "in.txt", "out.txt"});
  EXPECT_EQ(r.exitCode, 0) << table << "\n" << r.out;
  if (result != nullptr) *result = r;
  return f.box.read("out.txt");
}

TEST(ShippedTables, RecodeArabicTextFromUtf8To1256AndBack) {
  EXPECT_EQ(recode("utf8-1256.zam", arabicUtf8), arabic1256);
  std::string utf8 = arabicUtf8;
  utf8.replace(utf8.find("١٩٨٤ ۲۰"), std::string("١٩٨٤ ۲۰").size(), "1984 20");
  EXPECT_EQ(recode("1256-utf8.zam", arabic1256), utf8);
  EXPECT_EQ(recode("utf8-1256.zam", recode("1256-utf8.zam", arabic1256)), arabic1256);
}

TEST(ShippedTables, CoverEveryByteOfWindows1256BothWays) {
  std::string high;
  for (int b = 128; b < 256; ++b) high += static_cast<char>(b);
  const std::string utf8 = fromHex(
      "e282acd9bee2809ac692e2809ee280a6e280a0e280a1cb86e280b0d9b9e280b9c592da86da98da88daafe28098e28099e2809c"
      "e2809de2"
      "80a2e28093e28094daa9e284a2da91e280bac593e2808ce2808ddabac2a0d88cc2a2c2a3c2a4c2a5c2a6c2a7c2a8c2a9dabec2"
      "abc2acc2"
      "adc2aec2afc2b0c2b1c2b2c2b3c2b4c2b5c2b6c2b7c2b8c2b9d89bc2bbc2bcc2bdc2bed89fdb81d8a1d8a2d8a3d8a4d8a5d8a6"
      "d8a7d8a8"
      "d8a9d8aad8abd8acd8add8aed8afd8b0d8b1d8b2d8b3d8b4d8b5d8b6c397d8b7d8b8d8b9d8bad980d981d982d983c3a0d984c3"
      "a2d985d9"
      "86d987d988c3a7c3a8c3a9c3aac3abd989d98ac3aec3afd98bd98cd98dd98ec3b4d98fd990c3b7d991c3b9d992c3bbc3bce280"
      "8ee2808f"
      "db92");
  EXPECT_EQ(recode("1256-utf8.zam", high), utf8);
  EXPECT_EQ(recode("utf8-1256.zam", utf8), high);
  const std::string ascii = "plain ASCII, CR LF\r\nand a tab\t~";
  EXPECT_EQ(recode("1256-utf8.zam", ascii), ascii);
  EXPECT_EQ(recode("utf8-1256.zam", ascii), ascii);
}

TEST(ShippedTables, TurnATranslatedPageIntoAUtf8Page) {
  const std::string head = "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=";
  const std::string rest =
      "\">\r\n<!-- font size=+3 face=\"Times New Roman\" -->\r\n<font size=+3>\r\n<pre>\r\n\r\n";
  EXPECT_EQ(recode("1256-utf8.zam", head + "windows-1256" + rest + arabic1256.substr(0, 9)),
            head + "utf-8" + rest + "قالَ الكِ");
}

TEST(ShippedTables, DeleteTheByteOrderMarkAndKeepWhatWindows1256Lacks) {
  // U+0670, the dagger alef, has no byte in windows-1256: its UTF-8 stays.
  EXPECT_EQ(recode("utf8-1256.zam",
                   "\xef\xbb\xbf"
                   "الله\xd9\xb0"),
            "\xc7\xe1\xe1\xe5\xd9\xb0");
}

TEST(ShippedTables, StripDiacriticsAndTatweelFrom1256Text) {
  harness::RunResult r;
  Folder f;
  f.box.write("in.txt", arabic1256);
  r = f.run({"-no", "1256-strip.zam", "in.txt", "out.txt"});
  EXPECT_EQ(r.exitCode, 0);
  const std::string bare = fromHex(
      "dec7e120c7e1dfe4cfed3a20c5e420c3dae1ec20c7e1d5e4c7dac7ca20e3e4d2e1c9a120e6c3d4d1dde5c720e3d1cac8c920d5"
      "e4c7dac9"
      "20c7e1dde1d3ddc9ba20c3e1edd320dfd0e1dfbf20313938342032300d0ad3c6e120c7e1e3c4e3e420dae420c7e1d3e3c7c120"
      "ddde"
      "c7e13a20c2e3e4ca9dc8e5c7fd2e0d0a");
  EXPECT_EQ(f.box.read("out.txt"), bare);
  // fathatan, dammatan, kasratan, fatha, damma, kasra, shadda, sukun, tatweel
  const std::string stats =
      "\xf0         /     2\r\n\xf1         /     0\r\n\xf2         /     0\r\n"
      "\xf3         /     4\r\n\xf5         /     5\r\n\xf6         /     5\r\n"
      "\xf8         /     2\r\n\xfa         /     0\r\n\xdc         /     3\r\n";
  ASSERT_GE(r.out.size(), stats.size());
  EXPECT_EQ(r.out.substr(r.out.size() - stats.size()), stats);
}

TEST(ShippedTables, StripTurnsPunctuationThatWouldStickToAWordIntoAscii) {
  struct Case {
    std::string in, out;
  };
  // Guillemets, curly quotes, dashes, ellipsis and no-break space of
  // windows-1256 are bytes of 65 and more, which the translator counts as
  // letters; their ASCII forms end a word.
  const Case cases[] = {
      {"\xab\xc7\xe1\xda\xd1\xc8\xed\xc9\xbb", "\"\xc7\xe1\xda\xd1\xc8\xed\xc9\""},
      {"\x93\xe3\xe4\x94 \x91\xe3\xe4\x92", "\"\xe3\xe4\" '\xe3\xe4'"},
      {"\xe3\xe4\x96\xc5\xe1\xec\x97\xe3\xe4", "\xe3\xe4-\xc5\xe1\xec-\xe3\xe4"},
      {"\xe3\xe4\x85\xa0\xe3\xe4", "\xe3\xe4... \xe3\xe4"},
      {"\xc7\xe1\xf3\x85\xbb", "\xc7\xe1...\""},  // a diacritic goes too
  };
  for (const auto& c : cases) EXPECT_EQ(recode("1256-strip.zam", c.in), c.out);
}

}  // namespace
}  // namespace replacer_e2e
