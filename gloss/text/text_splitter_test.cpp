#include "gloss/text/text_splitter.hpp"

#include <gtest/gtest.h>

#include "gloss/data/test_data.hpp"
#include "gloss/text/utf8.hpp"
#include "gloss/text/windows1256.hpp"
#include "platform/memory_file_system.hpp"
#include "translator/input_bytes.hpp"

namespace gloss {
namespace {

struct Event {
  bool isWord;
  std::string analysed;
  std::string display;
  friend bool operator==(const Event&, const Event&) = default;
};

std::ostream& operator<<(std::ostream& os, const Event& e) {
  return os << (e.isWord ? "word[" : "sep[") << e.analysed << "|" << e.display << "]";
}

class Recorder final : public TextSink {
 public:
  void word(const translator::Word& analysed, std::string_view display, bool cut) override {
    events.push_back({true, analysed.str(), std::string(display) + (cut ? "<cut>" : "")});
  }
  void separator(std::string_view display) override { events.push_back({false, "", std::string(display)}); }
  std::vector<Event> events;
};

std::vector<Event> split(std::string_view text, Encoding e, const StripMap* strip, std::size_t piece = 7,
                         WordLetters letters = WordLetters::translator) {
  Recorder r;
  TextSplitter splitter(strip, r, letters);
  TextDecoder decoder(e, splitter);
  // Fed in small pieces, so characters are split across them.
  for (std::size_t i = 0; i < text.size(); i += piece) decoder.feed(text.substr(i, piece));
  decoder.finish();
  splitter.finish();
  return r.events;
}

std::string utf8Of1256(std::string_view text) {
  std::string out;
  for (const char c : text) appendUtf8(fromWindows1256(static_cast<unsigned char>(c)), out);
  return out;
}

// The words translator cuts from a text, by its own byte tests.
std::vector<std::string> translatorWords(std::string_view bare) {
  std::vector<std::string> words(1);
  for (const char c : bare) {
    const unsigned char b = translator::mapInputByte(static_cast<unsigned char>(c));
    if (translator::isWordByte(b)) {
      if (words.back().size() < 255) words.back().push_back(static_cast<char>(b));
    } else if (!words.back().empty()) {
      words.emplace_back();
    }
  }
  if (words.back().empty()) words.pop_back();
  return words;
}

StripMap shippedStrip() {
  platform::MemoryFileSystem fs;
  fs.put("strip.zam", testing::readExample("../replacer/tables/1256-strip.zam"));
  StripMap map;
  std::string error;
  EXPECT_TRUE(map.load(fs, "strip.zam", error)) << error;
  return map;
}

TEST(TextSplitter, CutsTheWordsOfTheStrippedTextAndKeepsEveryCharacterOfTheInput) {
  const StripMap strip = shippedStrip();
  const std::string text = testing::readExample("kindi_first_philosophy_ar.txt");
  std::string bare;
  for (const char c : text) bare.append(strip.of(static_cast<unsigned char>(c)));

  const std::vector<Event> events = split(text, Encoding::windows1256, &strip);
  std::string shown;
  std::vector<std::string> words;
  for (const Event& e : events) {
    shown += e.display;
    if (e.isWord) words.push_back(e.analysed);
  }
  EXPECT_EQ(shown, utf8Of1256(text));
  EXPECT_EQ(words, translatorWords(bare));
  EXPECT_EQ(words.size(), 12559u);

  // The same text in UTF-8 gives the same words and the same characters.
  EXPECT_EQ(split(utf8Of1256(text), Encoding::utf8, &strip, 5), events);
}

TEST(TextSplitter, ShowsWordsAsTheyStandAndAnalysesTheirStrippedForm) {
  const StripMap strip = shippedStrip();
  struct Case {
    const char* name;
    std::string utf8;
    std::vector<Event> events;
  };
  const std::string kataba =
      "\xD9\x83\xD9\x8E\xD8\xAA\xD9\x8E\xD8\xA8\xD9\x8E";  // kaf fatha teh fatha beh fatha
  const std::string alefHamza = "\xD8\xA7\xD9\x94";        // alef + combining hamza above
  const Case cases[] = {
      {"marks stay on the page, not in the analysis",
       kataba + " x",
       {{true, "\xDF\xCA\xC8", kataba}, {false, "", " "}, {true, "x", "x"}}},
      {"a mark after the word stays with it",
       "\xD9\x84\xD9\x8E,",
       {{true, "\xE1", "\xD9\x84\xD9\x8E"}, {false, "", ","}}},
      {"alef and a hamza sign are one letter",
       alefHamza + "\xD9\x86",
       {{true, "\xC3\xE4", alefHamza + "\xD9\x86"}}},
      {"a guillemet ends the word and shows as it is",
       "\xC2\xAB\xD9\x84\xC2\xBB",
       {{false, "", "\xC2\xAB"}, {true, "\xE1", "\xD9\x84"}, {false, "", "\xC2\xBB"}}},
      {"an ellipsis is one character of the page",
       "\xD9\x84\xE2\x80\xA6",
       {{true, "\xE1", "\xD9\x84"}, {false, "", "\xE2\x80\xA6"}}},
      {"a character windows-1256 lacks ends the word",
       "\xD9\x84\xE2\x98\xBA\xD9\x84",
       {{true, "\xE1", "\xD9\x84"}, {true, "\xE1", "\xD9\x84"}}},
      {"angle brackets end words",
       "a<b>c",
       {{true, "a", "a"}, {false, "", "<"}, {true, "b", "b"}, {false, "", ">"}, {true, "c", "c"}}},
      {"an invalid byte shows as the replacement character",
       "a\xFF"
       "b",
       {{true, "a", "a"}, {false, "", "\xEF\xBF\xBD"}, {true, "b", "b"}}},
  };
  for (const Case& c : cases) {
    std::vector<Event> expected = c.events;
    // A character windows-1256 lacks becomes a blank: a separator shown as itself.
    if (std::string(c.name).find("lacks") != std::string::npos)
      expected.insert(expected.begin() + 1, Event{false, "", "\xE2\x98\xBA"});
    EXPECT_EQ(split(c.utf8, Encoding::utf8, &strip, 1), expected) << c.name;
  }
  // --keep-marks: the marks are analysed too.
  EXPECT_EQ(split(kataba, Encoding::utf8, nullptr),
            (std::vector<Event>{{true, "\xDF\xF3\xCA\xF3\xC8\xF3", kataba}}));
}

TEST(TextSplitter, Utf8GivesTheSameWordsWhereverThePiecesEnd) {
  const StripMap strip = shippedStrip();
  const std::string alef = "\xD8\xA7";
  const std::string waw = "\xD9\x88";
  const std::string lam = "\xD9\x84";
  const std::string hamza = "\xD9\x94";  // combining hamza above
  const std::string madda = "\xD9\x93";  // combining madda above
  const std::string bom = "\xEF\xBB\xBF";
  const std::string lamAlef = "\xEF\xBB\xBB";  // the ligature
  const std::string smallAlef = "\xD9\xB0";    // superscript alef, a mark windows-1256 lacks
  const std::string emoji = "\xF0\x9F\x98\x80";
  struct Case {
    const char* name;
    std::string utf8;
    std::vector<Event> events;
  };
  const Case cases[] = {
      {"alef and a hamza sign in a word",
       lam + alef + hamza + lam,
       {{true, "\xE1\xC3\xE1", lam + alef + hamza + lam}}},
      {"waw and madda have no letter: the sign is dropped",
       waw + madda + lam,
       {{true, "\xE6\xE1", waw + madda + lam}}},
      {"a sign after a blank is no letter",
       alef + " " + hamza,
       {{true, "\xC7", alef}, {false, "", " "}, {false, "", hamza}}},
      {"a letter that may take a sign ends the text", lam + alef, {{true, "\xE1\xC7", lam + alef}}},
      {"a byte order mark begins the text; later it ends a word",
       bom + lam + " " + bom + lam,
       {{true, "\xE1", lam}, {false, "", " "}, {false, "", bom}, {true, "\xE1", lam}}},
      {"a ligature is two letters and a mark it lacks is dropped",
       lamAlef + smallAlef,
       {{true, "\xE1\xC7", lamAlef + smallAlef}}},
      {"a character of four bytes ends the word",
       lam + emoji + lam,
       {{true, "\xE1", lam}, {false, "", emoji}, {true, "\xE1", lam}}},
      {"a broken sequence between letters",
       alef + "\xD9" + lam,
       {{true, "\xC7", alef}, {false, "", "\xEF\xBF\xBD"}, {true, "\xE1", lam}}},
  };
  for (const Case& c : cases) {
    for (std::size_t piece = 1; piece <= c.utf8.size(); ++piece)
      EXPECT_EQ(split(c.utf8, Encoding::utf8, &strip, piece), c.events) << c.name << ", pieces of " << piece;
  }

  // All of them together, with and without the strip table: every way of
  // cutting the text gives what a byte at a time gives.
  std::string all;
  for (const Case& c : cases) all += c.utf8 + "\r\n";
  all += "\xD9\x83\xD9\x8E\xD8\xAA\xD9\x8E\xD8\xA8\xC2\xA0\xE2\x80\x9C" + alef + hamza + "\xE2\x80\x9D";
  for (const StripMap* map : {&strip, static_cast<const StripMap*>(nullptr)}) {
    const std::vector<Event> oneByOne = split(all, Encoding::utf8, map, 1);
    for (std::size_t piece = 2; piece <= all.size(); ++piece)
      EXPECT_EQ(split(all, Encoding::utf8, map, piece), oneByOne) << "pieces of " << piece;
  }
}

// With the readable data a word is a run of Arabic letters and marks; with
// the translator's, what the translator reads, Latin letters and signs from
// "[" on included. Either way every character is shown once, in its place.
TEST(TextSplitter, AWordIsARunOfArabicLettersOrWhatTheTranslatorReads) {
  const StripMap strip = shippedStrip();
  const std::string kitab = "\xD9\x83\xD8\xAA\xD8\xA7\xD8\xA8";
  const std::string zwnj = "\xE2\x80\x8C";
  const std::string text =
      kitab + " see http://a.example/x_y [1] \xC3\xA9t\xC3\xA9 \xD9\x85" + zwnj + "\xD9\x8A\xD8\xB1 42";
  struct Case {
    WordLetters letters;
    std::vector<std::string> words;
  };
  const Case cases[] = {
      {WordLetters::arabic, {"\xDF\xCA\xC7\xC8", "\xE3\x9D\xED\xD1"}},
      {WordLetters::translator,
       {"\xDF\xCA\xC7\xC8", "see", "http", "a", "example", "x_y", "[", "]", "\xE9t\xE9", "\xE3\x9D\xED\xD1"}},
  };
  for (const Case& c : cases) {
    const std::vector<Event> events = split(text, Encoding::utf8, &strip, 3, c.letters);
    std::string shown;
    std::vector<std::string> words;
    for (const Event& e : events) {
      shown += e.display;
      if (e.isWord) words.push_back(e.analysed);
    }
    EXPECT_EQ(words, c.words);
    EXPECT_EQ(shown, text);
  }
}

// The ligatures of words (U+FDFA, U+FDFB) and the spacing forms of marks
// are one character each: one word, shown as the character, not a word
// and blocks that show nothing.
TEST(TextSplitter, ALigatureOfWordsIsOneWord) {
  const StripMap strip = shippedStrip();
  struct Case {
    const char* name;
    std::string utf8;
    const StripMap* strip;
    std::string analysed;
  };
  const Case cases[] = {
      {"salla allahu alayhi wa sallam", "\xEF\xB7\xBA", &strip,
       "\xD5\xE1\xEC\xC7\xE1\xE1\xE5\xDA\xE1\xED\xE5\xE6\xD3\xE1\xE3"},
      {"jalla jalaluhu", "\xEF\xB7\xBB", &strip, "\xCC\xE1\xCC\xE1\xC7\xE1\xE5"},
      {"fathatan alone, marks kept", "\xEF\xB9\xB0", nullptr, "\xF0"},
      {"shadda with dammatan alone, marks kept", "\xEF\xB1\x9E", nullptr, "\xF1\xF8"},
  };
  for (const Case& c : cases) {
    for (const WordLetters letters : {WordLetters::arabic, WordLetters::translator})
      EXPECT_EQ(split("\xD9\x84 " + c.utf8 + " \xD9\x84", Encoding::utf8, c.strip, 1, letters),
                (std::vector<Event>{{true, "\xE1", "\xD9\x84"},
                                    {false, "", " "},
                                    {true, c.analysed, c.utf8},
                                    {false, "", " "},
                                    {true, "\xE1", "\xD9\x84"}}))
          << c.name;
  }
}

TEST(TextSplitter, AnalysesTheFirst255BytesOfALongWordAndBoundsItsDisplay) {
  const std::string word(10000, 'b');
  const std::vector<Event> events = split(word + " a", Encoding::windows1256, nullptr, 4096);
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].analysed, std::string(255, 'b'));
  EXPECT_EQ(events[0].display, std::string(maxWordDisplay, 'b') + "<cut>");
  EXPECT_EQ(events[2], (Event{true, "a", "a"}));
}

// A text fed whole, however long, is decoded in runs of a bounded size, and
// gives what it gives fed in small pieces, wherever a run ends: here a run
// ends at every place of a letter that a hamza sign joins.
TEST(TextSplitter, ATextFedWholeIsDecodedInRunsOfBoundedSize) {
  const std::string unit = "\xD9\x84\xD8\xA7\xD9\x94 \xD9\x88\r\n";  // lam alef hamza, waw
  for (std::size_t shift = 0; shift < unit.size(); ++shift) {
    std::string text = std::string(1 + shift, 'a');
    while (text.size() < 3 * TextDecoder::longestRun) text += unit;
    Recorder whole;
    TextSplitter splitter(nullptr, whole);
    TextDecoder decoder(Encoding::utf8, splitter);
    decoder.feed(text);
    decoder.finish();
    splitter.finish();
    EXPECT_LE(decoder.runRoom(), TextDecoder::longestRun);
    ASSERT_EQ(whole.events, split(text, Encoding::utf8, nullptr)) << "shift " << shift;
  }
}

}  // namespace
}  // namespace gloss
