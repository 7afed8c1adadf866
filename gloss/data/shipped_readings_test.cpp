// What the shipped data makes of words whose right reading depends on one
// rule or one line of the large dictionary: the rules of pravila.txt and the
// lines of slovarh-large.txt, loaded as gloss loads them, each word analysed
// through gloss's own text path, and every reading it is shown looked at.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "gloss/analysis/readings.hpp"
#include "gloss/analysis/word_analyzer.hpp"
#include "gloss/data/analysis_tables.hpp"
#include "gloss/data/data_folder.hpp"
#include "gloss/data/test_data.hpp"
#include "gloss/text/text_decoder.hpp"
#include "gloss/text/text_splitter.hpp"
#include "platform/memory_file_system.hpp"

namespace gloss {
namespace {

// One line of the dictionary a word is shown: its headword, class, vocalised
// headword (empty where the line has none) and its whole translation.
struct Reading {
  std::string headword;
  char wordClass = 0;
  std::string voc;
  std::string translation;
};

const Tables& shippedTables() {
  static const std::unique_ptr<Tables> tables = [] {
    platform::MemoryFileSystem fs;
    for (const char* name : {"arab0.r", "arab1.r", "pravila.txt"})
      fs.put(std::string("data/") + name, testing::readExample(name));
    fs.put("slovarh-large.txt", testing::readExample("large/slovarh-large.txt"));
    auto t = std::make_unique<Tables>();
    const LoadReport report = loadTables(fs, chooseDataFiles(fs, "data", "slovarh-large.txt"), *t);
    EXPECT_TRUE(report.ok());
    return t;
  }();
  return *tables;
}

// The readings of each word of a UTF-8 text, in the order the page shows
// them, each entry's homograph lines after its first line.
class ReadingsOf final : public TextSink {
 public:
  explicit ReadingsOf(const Tables& tables) : tables_(tables), analyzer_(tables, false) {}

  void word(const translator::Word& analysed, std::string_view, bool) override {
    const WordResult& r = analyzer_.analyze(analysed);
    std::vector<gloss::Reading> ordered;
    orderReadings(r, ordered);
    std::vector<Reading>& out = words.emplace_back();
    for (const gloss::Reading& x : ordered) {
      const char c = static_cast<char>(tables_.dictionary.entries[x.line->entry].key.tags.byte(0));
      out.push_back({x.gloss->headword, c, x.gloss->columns.voc, x.gloss->translation});
    }
  }
  void separator(std::string_view) override {}

  std::vector<std::vector<Reading>> words;

 private:
  const Tables& tables_;
  WordAnalyzer analyzer_;
};

std::vector<Reading> readingsOf(const std::string& word) {
  ReadingsOf sink(shippedTables());
  TextSplitter splitter(nullptr, sink);
  TextDecoder decoder(Encoding::utf8, splitter);
  decoder.feed(word);
  decoder.feed(" ");
  decoder.finish();
  splitter.finish();
  EXPECT_EQ(sink.words.size(), 1u) << word;
  return sink.words.empty() ? std::vector<Reading>{} : sink.words[0];
}

std::string shown(const std::vector<Reading>& readings) {
  std::string s;
  for (const Reading& r : readings)
    s += "\n  " + r.headword + " " + r.wordClass + " [" + r.voc + "] " + r.translation;
  return s;
}

// Words of the text and a reading each must be shown: the entry's headword
// and class, its vocalised headword where the line has one, and how its
// translation begins (its first sense).
TEST(ShippedReadings, EachWordIsShownTheReadingItsFormsLeadTo) {
  struct Case {
    const char* word;
    const char* headword;
    char wordClass;
    const char* voc;
    const char* translationStart;
  };
  const Case cases[] = {
      // A defective verb in alef loses it before -u, -at and after a present
      // prefix with the jussive: da'aw, wa-da'aw, da'awhu, da'at, lam yad'u.
      {"دعوا", "دعا", 'v', "", "звать"},
      {"ودعوا", "دعا", 'v', "", "звать"},
      {"دعوه", "دعا", 'v', "", "звать"},
      {"دعت", "دعا", 'v', "", "звать"},
      {"يدع", "دعا", 'v', "", "звать"},
      {"نجوا", "نجا", 'v', "", "спасаться"},
      {"رجوا", "رجا", 'v', "", "надеяться"},
      {"تلوا", "تلا", 'v', "", "читать"},
      // ... and its passive present ends in alef maksura: yud'a "is called".
      {"يدعى", "دعا", 'v', "", "звать"},
      // The verb in alef maksura keeps its own way: ra'aw, lam yara.
      {"رأوا", "رأى", 'v', "", "видеть"},
      {"يأتون", "أتى", 'v', "", "приходить"},
      // The past endings -ata, -tuma and -tunna: dakhalata, fa-qalata,
      // sana'tuma, katabtunna, and a hollow stem that is short before the
      // consonant ending -tunna (qultunna: qala).
      {"دخلتا", "دخل", 'v', "", "входить"},
      {"فقالتا", "قال", 'v', "", "сказать"},
      {"صنعتما", "صنع", 'v', "", "делать"},
      {"كنتما", "كان", 'v', "", "быть"},
      {"كتبتن", "كتب", 'v', "", "писать"},
      {"قلتن", "قال", 'v', "", "сказать"},
      // The feminine plural -na of the past, from stems of three to six
      // letters, and the short hollow stem of form 8 (ikhtarna: ikhtara) ...
      {"رفعن", "رفع", 'v', "", "поднимать"},
      {"ورفعن", "رفع", 'v', "", "поднимать"},
      {"تكلمن", "تكلم", 'v', "", "говорить"},
      {"اجتمعن", "اجتمع", 'v', "", "собираться"},
      {"تقاتلن", "تقاتل", 'v', "", "сражаться"},
      {"استخدمن", "استخدم", 'v', "", "использовать"},
      {"اخترن", "اختار", 'v', "", "выбирать"},
      // ... and of the present: yaktubna, taktubna, yatakallamna,
      // yajtami'na, yastakhdimna, yamlikna, yakhtarna (ikhtara), yastati'na
      // (istata'a).
      {"يكتبن", "كتب", 'v', "", "писать"},
      {"تكتبن", "كتب", 'v', "", "писать"},
      {"يتكلمن", "تكلم", 'v', "", "говорить"},
      {"يجتمعن", "اجتمع", 'v', "", "собираться"},
      {"يستخدمن", "استخدم", 'v', "", "использовать"},
      {"يملكن", "ملك", 'v', "", "владеть"},
      {"يخترن", "اختار", 'v', "", "выбирать"},
      {"يستطعن", "استطاع", 'v', "", "мочь"},
      // After sa- the person prefixes still lead to a hollow stem through
      // its waw, to the stem a suffix shortened and to a passive present:
      // sa-yaquluna, sa-ya'tuna, sa-adhhabu, sa-yud'a.
      {"سيقولون", "قال", 'v', "", "сказать"},
      {"سيأتون", "أتى", 'v', "", "приходить"},
      {"سأذهب", "ذهب", 'v', "", "идти"},
      {"سيدعى", "دعا", 'v', "", "звать"},
      // A verb in -iya that lost its last letter before -u and in the
      // jussive goes back to its own past stem, which has the only entry:
      // radu, nasu, baqu, laqu, yakhshawna, lam yabqa, and the forms that
      // keep it (yardayna, yabqa).
      {"رضوا", "رضي", 'v', "", "быть довольным"},
      {"نسوا", "نسي", 'v', "", "забывать"},
      {"بقوا", "بقي", 'v', "", "оставаться"},
      {"لقوا", "لقي", 'v', "", "встречать"},
      {"خشوا", "خشي", 'v', "", "бояться"},
      {"يخشون", "خشي", 'v', "", "бояться"},
      {"يبق", "بقي", 'v', "", "оставаться"},
      {"يرضين", "رضي", 'v', "", "быть довольным"},
      {"يبقى", "بقي", 'v', "", "оставаться"},
      // ... and so do the passive utu "they were given" and the present stems
      // with hamza on waw: yu'adduna, yu'dhuna.
      {"أوتوا", "أوتي", 'v', "", "был дан"},
      {"يؤدون", "ؤدي", 'v', "", "приводить"},
      {"يؤذون", "ؤذي", 'v', "", "причинять вред"},
      // ma after a preposition written together with it.
      {"فيما", "فيما", 'f', "", "в то время как"},
      {"بما", "ما", 'f', "", "что"},
      {"مما", "مما", 'f', "", "из того что"},
      {"عما", "عما", 'f', "", "о том что"},
      {"كما", "كما", 'f', "", "как"},
      {"لما", "لما", 'f', "", "когда"},
      // Homograph lines of one headword, each with its vocalisation.
      {"بني", "بني", 'n', "بَنِي", "сыны"},
      {"بني", "بني", 'n', "بُنِّيّ", "коричневый"},
      {"عجل", "عجل", 'n', "عَجَل", "спешка"},
      {"العجل", "عجل", 'n', "عِجْل", "теленок"},
      {"مطعم", "مطعم", 'n', "مُطْعِم", "кормящий"},
      {"أن", "أن", 'f', "أَنَّ", "что"},
      {"إن", "إن", 'f', "إِنْ", "если"},
      {"العلم", "علم", 'n', "عَلَم", "флаг"},
      {"المطعم", "مطعم", 'n', "مَطْعَم", "ресторан"},
  };
  for (const Case& c : cases) {
    const std::vector<Reading> readings = readingsOf(c.word);
    bool found = false;
    for (const Reading& r : readings)
      found = found || (r.headword == c.headword && r.wordClass == c.wordClass && r.voc == c.voc &&
                        r.translation.starts_with(c.translationStart));
    EXPECT_TRUE(found) << c.word << " is not shown " << c.headword << " " << c.wordClass << " [" << c.voc
                       << "] " << c.translationStart << "; it is shown:" << shown(readings);
  }
}

}  // namespace
}  // namespace gloss
