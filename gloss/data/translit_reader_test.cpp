#include "gloss/data/translit_reader.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gloss/data/test_data.hpp"
#include "gloss/text/utf8.hpp"
#include "translator/translit.hpp"

namespace gloss {
namespace {

std::string utf8Of(char32_t c) {
  std::string s;
  appendUtf8(c, s);
  return s;
}

TEST(TranslitReader, EveryCyrillicLetterGoesToTheTranslatorsCharacterAndBack) {
  for (char32_t c = 0x0410; c <= 0x044F; ++c) {
    SCOPED_TRACE(static_cast<int>(c));
    // The letter's byte in code page 866, where the translator's table is indexed.
    const int b = c < 0x0430   ? 0x80 + static_cast<int>(c - 0x0410)
                  : c < 0x0440 ? 0xA0 + static_cast<int>(c - 0x0430)
                               : 0xE0 + static_cast<int>(c - 0x0440);
    const char shown = translator::translitChar(static_cast<unsigned char>(b));
    EXPECT_EQ(translitFromCyrillic(utf8Of(c)), std::string(1, shown));
    EXPECT_EQ(cyrillicOf(shown), c);
    EXPECT_EQ(cyrillicFromTranslit(std::string(1, shown)), utf8Of(c));
  }
}

TEST(TranslitReader, ReadsTheLettersTheTableProducesAndNothingElse) {
  struct Case {
    std::string sevenBit, cyrillic;
  };
  const std::vector<Case> cases = {
      {"w v ` [ ] ' y x \\ ; q h c j", "в ж ч ш щ ъ ы ь э ю я х ц й"},
      {"kniga, so`inenie / pisxmo (1-2)!?", "книга, сочинение / письмо (1-2)!?"},
      {"~{}\"YX|:Q", "ЧШЩЪЫЬЭЮЯ"},
      {"0123456789 ,.-()/!?#$%&*+<=>@^_", "0123456789 ,.-()/!?#$%&*+<=>@^_"},
      {"\xC7\xE1", "\xD8\xA7\xD9\x84"},  // windows-1256 bytes stand for themselves
  };
  for (const Case& c : cases) {
    EXPECT_EQ(cyrillicFromTranslit(c.sevenBit), c.cyrillic) << c.sevenBit;
  }
  int letters = 0;
  for (int b = 0; b < 128; ++b) letters += cyrillicOf(static_cast<char>(b)) != 0 ? 1 : 0;
  EXPECT_EQ(letters, 64);
}

// A short translation takes only the first characters: as many as the
// whole transliteration has there, whatever follows them, a character of
// three bytes, an invalid byte or a sequence broken off at the end included.
TEST(TranslitReader, ALimitGivesTheFirstCharactersOfTheWholeTransliteration) {
  struct Case {
    std::string utf8;
    std::size_t limit;
    std::string want;
  };
  const std::vector<Case> cases = {
      {"книга", 1, "k"},
      {"книга", 0, ""},
      {"книга", 25, "kniga"},
      {"", 1, ""},
      {"ёж", 1, "e"},
      {"a\xE2\x80\x94б", 2, "a?"},  // an em dash: no letter
      {"a\xE2\x80\x94б", 3, "a?b"},
      {"\xFF\xFFкнига", 3, "??k"},
      {"к\xD0", 2, "k?"},
      {"к\xE2\x80", 5, "k?"},
      {"\xF0\x9F\x98\x80\xE2\x80\x94чай", 3, "??`"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(translitFromCyrillic(c.utf8, c.limit), c.want) << c.utf8 << " " << c.limit;
    const std::string whole = translitFromCyrillic(c.utf8);
    for (std::size_t n = 0; n <= whole.size() + 1; ++n)
      EXPECT_EQ(translitFromCyrillic(c.utf8, n), whole.substr(0, n)) << c.utf8 << " " << n;
  }
}

TEST(TranslitReader, WritesYoAsYeAndWhatIsNoLetterAsAQuestionMark) {
  EXPECT_EQ(translitFromCyrillic("ёлка Ёж"), "elka Ev");
  EXPECT_EQ(translitFromCyrillic("a\xD8\xA7\xFF"
                                 "b"),
            "a??b");
}

// The example dictionary's translations, built by the data builder from its
// Cyrillic source, read back to that source letter for letter.
TEST(TranslitReader, TheExampleTranslationsReadBackToTheirSource) {
  std::vector<std::string> source;
  const std::string text = testing::readExample("slovarh-source.txt");
  for (std::size_t from = 0; from < text.size();) {
    std::size_t end = text.find('\n', from);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(from, end - from);
    from = end + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    source.push_back(line.substr(line.rfind('\t') + 1));
  }
  std::vector<std::string> built;
  const std::string slovarh = testing::readExample("slovarh.txt");
  for (std::size_t from = 0; from < slovarh.size();) {
    std::size_t end = slovarh.find("\r\n", from);
    if (end == std::string::npos) end = slovarh.size();
    const std::string line = slovarh.substr(from, end - from);
    from = end + 2;
    if (line.empty() || line[0] == ';') continue;
    built.push_back(line.substr(line.rfind('\t') + 1));
  }
  ASSERT_EQ(built.size(), source.size());
  ASSERT_GT(built.size(), 400u);
  for (std::size_t i = 0; i < built.size(); ++i) {
    EXPECT_EQ(cyrillicFromTranslit(built[i]), source[i]) << i;
    EXPECT_EQ(translitFromCyrillic(source[i]), built[i]) << i;
  }
}

}  // namespace
}  // namespace gloss
