/*
 * Loads small dictionaries from an in-memory file system and compares three results: the
 * diagnostics as full texts, the sorted table, and the glosses kept beside it. Two numberings meet
 * here: a place in the table follows the sort order, while an index into the glosses follows the
 * order of the source, and an entry's source order leads from one to the other. Both count from 1.
 * Most cases go through load(), which names its one file dict.txt; the capacity tests call the
 * loader directly, to choose the table's size or give several files. Expected bytes and collisions
 * depend on how the example code table folds letters.
 */
#include "gloss/data/readable_dictionary.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "gloss/data/analysis_tables.hpp"
#include "gloss/data/test_data.hpp"
#include "gloss/data/translator_formats.hpp"
#include "platform/memory_file_system.hpp"
#include "translator/dictionary/dictionary.hpp"
#include "translator/dictionary/lookup.hpp"
#include "translator/format/test_files.hpp"

namespace gloss {
namespace {

using testing::Row;
using testing::rowsOf;

// Builds the table from the two example files. The expectation inside is not fatal, so after a
// failed read the caller still goes on with whatever table there is, and its own checks may fail
// as a consequence.
translator::CodeTable exampleCodeTable() {
  translator::CodeTable table{};
  LoadReport report;
  readCodeTable("arab0.r", testing::readExample("arab0.r"), "arab1.r", testing::readExample("arab1.r"), table,
                report);
  EXPECT_TRUE(report.ok());
  return table;
}

// The set of the class letters in a string; their order and repeats make no difference. The cast
// keeps a char above 0x7F from becoming a negative number, and so a huge index.
ClassSet classes(const std::string& letters) {
  ClassSet s;
  for (const char c : letters) s.set(static_cast<unsigned char>(c));
  return s;
}

// What one load leaves behind. The table lives on the heap, so returning a Loaded hands over a
// pointer and the table itself stays where it was filled.
struct Loaded {
  std::unique_ptr<translator::Dictionary> d = std::make_unique<translator::Dictionary>();
  Glosses glosses;
  LoadReport report;
};

// Loads bytes as the single file dict.txt, which is why the expected diagnostics begin with that
// name. The classes known by default are the four that the messages about a bad class list as
// (fnpv).
Loaded load(const std::string& bytes, const translator::CodeTable& table,
            const ClassSet& known = classes("fnpv")) {
  platform::MemoryFileSystem fs;
  fs.put("dict.txt", bytes);
  Loaded l;
  l.report = loadReadableDictionary(fs, {"dict.txt"}, table, known, *l.d, l.glosses);
  return l;
}

// Comparing whole texts checks file, line, severity and reason at once, and comparing the whole
// list also catches a diagnostic too many or out of order.
std::vector<std::string> texts(const LoadReport& r) {
  std::vector<std::string> out;
  for (const Diagnostic& d : r.diagnostics) out.push_back(d.text());
  return out;
}

// The working-alphabet bytes of the example code table (see its README):
// alef a0, beh a1, teh e2, kaf aa, lam ab, noon ad.
TEST(ReadableDictionary, GoodLinesBecomeEntriesWithTheirWholeTranslationBeside) {
  // Longer than the table's 25 letters once transliterated: "kniga, so`inenie / pisxmo" is exactly
  // 25, and the rest survives in the gloss alone.
  const std::string longRussian = "книга, сочинение / письмо, послание / Писание";
  const Loaded l = load(
      "\xEF\xBB\xBF# a comment line, Кириллица allowed\r\n"
      "\xD9\x83\xD8\xAA\xD8\xA7\xD8\xA8\tn\t" +
          longRussian +
          "\r\n"  // كتاب
          "\r\n"
          "   \t\n"
          "\xD8\xA3\xD9\x86\tf\tчто\n"                   // أن: alef with hamza folds into alef
          "\xD9\xB1\xD9\x84\xD9\x84\xD9\x87\tn\tБог\n",  // ٱلله: alef wasla is alef
      exampleCodeTable());
  EXPECT_TRUE(l.report.diagnostics.empty()) << ::testing::PrintToString(texts(l.report));
  // Sorted by the coded headword, so the source order in the last column runs 3, 2, 1: the first
  // two rows share A0 and differ at AB against AD, and AA comes after both.
  EXPECT_EQ(rowsOf(*l.d), (std::vector<Row>{
                              {"\xA0\xAB\xAB\xE5", "n.........", "Bog", 3},
                              {"\xA0\xAD", "f.........", "`to", 2},
                              {"\xAA\xE2\xA0\xA1", "n.........", "kniga, so`inenie / pisxmo", 1},
                          }));
  ASSERT_EQ(l.glosses.size(), 4u);
  EXPECT_EQ(fullTranslation(*l.d, l.glosses, 3), longRussian);
  EXPECT_EQ(l.glosses[1].line, 2);
  EXPECT_EQ(l.glosses[2].line, 5);
  EXPECT_EQ(l.glosses[3].line, 6);
  EXPECT_EQ(l.glosses[3].file, "dict.txt");
}

TEST(ReadableDictionary, EachDamagedLineIsReportedWithItsLineAndLeftOut) {
  struct Case {
    const char* what;
    std::string line;
    std::string want;
  };
  // Four letters of two bytes each. In the bad UTF-8 case they fill bytes 1 to 8, tab, class and
  // tab 9 to 11, and three Cyrillic letters 12 to 17, so the stray byte is number 18. The check
  // runs before comments are skipped, so a comment with a broken character is reported too.
  const std::string kitab = "\xD9\x83\xD8\xAA\xD8\xA7\xD8\xA8";
  const std::vector<Case> cases = {
      {"two fields", kitab + "\tn",
       "dict.txt:2: an entry is arabic<TAB>class<TAB>Russian; the line has 2 fields"},
      {"four fields", kitab + "\tn\tкнига\tлишнее",
       "dict.txt:2: an entry is arabic<TAB>class<TAB>Russian; the line has 4 fields"},
      {"blanks for tabs", kitab + " n книга",
       "dict.txt:2: an entry is arabic<TAB>class<TAB>Russian; the line has 1 field"},
      {"bad UTF-8", kitab + "\tn\tкни\xFFга", "dict.txt:2: not valid UTF-8 (byte 18)"},
      {"bad UTF-8 in a comment", "# \xC3", "dict.txt:2: not valid UTF-8 (byte 3)"},
      {"a Latin letter", "kitab\tn\tкнига",
       "dict.txt:2: 'k' (U+006B) in the headword is not an Arabic letter"},
      {"a diacritic", "\xD9\x83\xD9\x8E\xD8\xAA\tn\tкнига",
       "dict.txt:2: '\xD9\x8E' (U+064E) in the headword is not an Arabic letter"},
      {"tatweel", "\xD9\x83\xD9\x80\xD8\xAA\tn\tкнига",
       "dict.txt:2: '\xD9\x80' (U+0640) in the headword is not an Arabic letter"},
      {"empty headword", "\tn\tкнига", "dict.txt:2: the headword is empty"},
      {"26 letters",
       std::string() +
           [] {
             // 52 bytes but 26 letters: the limit of 25 counts letters of the working alphabet,
             // not bytes of the source.
             std::string s;
             for (int i = 0; i < 26; ++i) s += "\xD8\xA8";
             return s;
           }() +
           "\tn\tб",
       "dict.txt:2: the headword has 26 letters; at most 25 can be looked up"},
      {"an unknown class", kitab + "\tq\tкнига", "dict.txt:2: class 'q' is none the rules give (fnpv)"},
      {"a class of two letters", kitab + "\tnv\tкнига",
       "dict.txt:2: class 'nv' is none the rules give (fnpv)"},
      {"empty translation", kitab + "\tn\t", "dict.txt:2: the translation is empty"},
      {"blank after the translation", kitab + "\tn\tкнига ", "dict.txt:2: blanks around the translation"},
  };
  const translator::CodeTable table = exampleCodeTable();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Loaded l = load("\xD8\xA8\tp\tс\n" + c.line + "\n\xD9\x84\tp\tдля\n", table);
    EXPECT_EQ(texts(l.report), (std::vector<std::string>{c.want}));
    EXPECT_FALSE(l.report.ok());
    EXPECT_EQ(l.d->n_slov, 2);
  }
}

// علم, and عِلْم with its marks: kasra U+0650, sukun U+0652.
const std::string ilm = "\xD8\xB9\xD9\x84\xD9\x85";
const std::string ilmVoc = "\xD8\xB9\xD9\x90\xD9\x84\xD9\x92\xD9\x85";
// عَلَم: fatha U+064E twice.
const std::string alamVoc = "\xD8\xB9\xD9\x8E\xD9\x84\xD9\x8E\xD9\x85";

// Each case adds columns to the same headword and class, and the defaults expected for the rest
// show that a column left out stays empty, 0 or none.
TEST(ReadableDictionary, OptionalColumnsAfterTheThreeAreReadByName) {
  struct Case {
    const char* what;
    std::string columns;
    Columns want;
  };
  // Another word than the headword, which sg permits: its value must be codeable letters but is
  // not compared with the headword. A voc is compared, with its marks removed, and both
  // vocalisations used here reduce to the headword's three letters.
  const std::string dual = "\xD8\xB9\xD9\x84\xD9\x88\xD9\x85";  // علوم
  const std::vector<Case> cases = {
      {"none", "", {"", "", 0, PartOfSpeech::none, NameKind::none}},
      {"voc", "\tvoc=" + ilmVoc, {ilmVoc, "", 0, PartOfSpeech::none, NameKind::none}},
      {"all five in another order",
       "\tname=place\trank=1\tpos=name\tsg=" + dual + "\tvoc=" + alamVoc,
       {alamVoc, dual, 1, PartOfSpeech::name, NameKind::place}},
      {"rank 5 and a masdar", "\trank=5\tpos=masdar", {"", "", 5, PartOfSpeech::masdar, NameKind::none}},
      {"a people", "\tname=people", {"", "", 0, PartOfSpeech::none, NameKind::people}},
  };
  const translator::CodeTable table = exampleCodeTable();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Loaded l = load(ilm + "\tn\tзнание" + c.columns + "\n", table);
    EXPECT_TRUE(l.report.diagnostics.empty()) << ::testing::PrintToString(texts(l.report));
    ASSERT_EQ(l.d->n_slov, 1);
    const Columns& got = l.glosses[1].columns;
    EXPECT_EQ(got.voc, c.want.voc);
    EXPECT_EQ(got.sg, c.want.sg);
    EXPECT_EQ(got.rank, c.want.rank);
    EXPECT_EQ(got.pos, c.want.pos);
    EXPECT_EQ(got.name, c.want.name);
    EXPECT_EQ(l.glosses[1].translation, "знание");
    // A stored rank of 0 means that none was given, which is why rank=0 is refused in a file.
    // rankOrDefault() then answers 4, while a given 1 or 5 comes back as it is.
    EXPECT_EQ(got.rankOrDefault(), c.want.rank == 0 ? 4 : c.want.rank);
  }
}

// One bad column costs the whole line, even where the three fields before it are good: the two
// entries left are the neighbours.
TEST(ReadableDictionary, AnUnknownColumnOrABadValueIsADamagedLine) {
  struct Case {
    const char* what;
    std::string columns;
    std::string want;
  };
  // The checks have an order that decides the reason given. The shape comes first, so rank=1
  // followed by a field without '=' is reported as five fields. A repeated key is refused before
  // its value is looked at, and an empty value before the key's own rule. The voc of another word
  // has two letters where the headword has three.
  const std::vector<Case> cases = {
      {"unknown key", "\tgender=m", "dict.txt:2: unknown column 'gender' (voc, sg, rank, pos, name)"},
      {"rank 0", "\trank=0", "dict.txt:2: rank=0 is not 1 to 5"},
      {"rank 6", "\trank=6", "dict.txt:2: rank=6 is not 1 to 5"},
      {"rank 12", "\trank=12", "dict.txt:2: rank=12 is not 1 to 5"},
      {"empty value", "\trank=", "dict.txt:2: the column rank has no value"},
      {"a key twice", "\trank=1\trank=2", "dict.txt:2: the column rank is given twice"},
      {"voc with a Latin letter",
       "\tvoc=\xD8\xB9"
       "x",
       "dict.txt:2: voc=\xD8\xB9x: 'x' (U+0078) is not an Arabic letter or vowel mark"},
      {"voc of marks only", "\tvoc=\xD9\x8E", "dict.txt:2: voc=\xD9\x8E has no letter"},
      {"voc of another word", "\tvoc=\xD8\xB9\xD9\x8E\xD9\x84\xD9\x8E",  // عَلَ
       "dict.txt:2: voc=\xD8\xB9\xD9\x8E\xD9\x84\xD9\x8E is not a vocalisation of the headword"},
      {"sg with a mark", "\tsg=\xD8\xB9\xD9\x90\xD9\x84",
       "dict.txt:2: sg=\xD8\xB9\xD9\x90\xD9\x84: '\xD9\x90' (U+0650) in the headword is not an Arabic "
       "letter"},
      {"pos off the list", "\tpos=thing",
       "dict.txt:2: pos=thing is none of noun, adjective, participle, masdar, number, name, verb, particle, "
       "pronoun, preposition, conjunction, adverb, interjection"},
      {"name off the list", "\tname=river",
       "dict.txt:2: name=river is none of person, place, people, organisation"},
      {"a column without =", "\trank=1\tлишнее",
       "dict.txt:2: an entry is arabic<TAB>class<TAB>Russian; the line has 5 fields"},
  };
  const translator::CodeTable table = exampleCodeTable();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Loaded l =
        load("\xD8\xA8\tp\tс\n" + ilm + "\tn\tзнание" + c.columns + "\n\xD9\x84\tp\tдля\n", table);
    EXPECT_EQ(texts(l.report), (std::vector<std::string>{c.want}));
    EXPECT_FALSE(l.report.ok());
    EXPECT_EQ(l.d->n_slov, 2);
  }
}

TEST(ReadableDictionary, ALetterTheCodeTableLeavesOutsideTheWorkingAlphabetIsDamage) {
  // With each byte mapped to itself the letters stay windows-1256 bytes. Kaf is DF there, outside
  // the ranges 80 to AF and E0 to EF of the working alphabet, so coding ends with a reason at the
  // first letter.
  translator::CodeTable identity{};
  for (std::size_t b = 0; b < identity.size(); ++b) identity[b] = static_cast<unsigned char>(b);
  const Loaded l = load("\xD9\x83\xD8\xAA\tn\tкит\n", identity);
  // The error is the whole list: a file that has lost its one entry to damage does not also get
  // the warning about holding no entries.
  EXPECT_EQ(texts(l.report),
            (std::vector<std::string>{"dict.txt:1: '\xD9\x83' (U+0643) has no letter in the code table"}));
  EXPECT_EQ(l.d->n_slov, 0);
}

TEST(ReadableDictionary, EntriesThatFoldTogetherAreACollisionNamingTheOneFound) {
  // أن, إن and ان are one headword after folding; "a" sorts before them. The
  // exchange sort moves the first of them behind the second (a comes third),
  // so line 2 is the entry found.
  const Loaded l = load(
      "\xD8\xA3\xD9\x86\tf\tчто\n"   // أن
      "\xD8\xA5\xD9\x86\tf\tесли\n"  // إن
      "\xD8\xA7\tf\tа\n"             // ا
      "\xD8\xA7\xD9\x86\tn\tимя\n",  // ان, another class: no collision
      exampleCodeTable());
  // A collision is a warning, so the data stays fit for use although one of the entries cannot be
  // reached.
  EXPECT_TRUE(l.report.ok());
  EXPECT_EQ(texts(l.report),
            (std::vector<std::string>{
                "dict.txt:1: warning: \xD8\xA3\xD9\x86 (an) with class f is also the entry of "
                "dict.txt:2, the one the lookup finds; this one is never found"}));
  // Looks the shared headword up as the translator does, to prove that the entry named in the
  // warning is the one found. The tags are the class letter followed by nine dots; place 0 would
  // mean not found.
  translator::DictKey key;
  key.word = "\xA0\xAD";
  key.tags = "f.........";
  const int p = translator::findEntry(*l.d, key);
  ASSERT_NE(p, 0);
  EXPECT_EQ(fullTranslation(*l.d, l.glosses, p), "если");
}

// A reading as the loader keeps it: the headword as written, its
// vocalisation, its translation and its line.
struct Reading {
  std::string headword, voc, translation;
  int line;
  friend bool operator==(const Reading&, const Reading&) = default;
};

// Lets a failed comparison print readable fields; gtest finds it because it stands in the
// namespace of Reading.
std::ostream& operator<<(std::ostream& os, const Reading& r) {
  return os << "{" << r.headword << "|" << r.voc << "|" << r.translation << "|" << r.line << "}";
}

// A line joins an earlier entry when headword and class agree after folding and both lines carry
// vocalisations that differ. Otherwise it becomes an entry of its own, and a collision if the key
// is the same.
TEST(ReadableDictionary, LinesOfOneHeadwordWithVocalisationsOfTheirOwnAreReadingsOfOneEntry) {
  const std::string an = "\xD8\xA3\xD9\x86";                       // أن
  const std::string in = "\xD8\xA5\xD9\x86";                       // إن
  const std::string aan = "\xD8\xA2\xD9\x86";                      // آن
  const std::string anVoc = "\xD8\xA3\xD9\x8E\xD9\x86\xD9\x92";    // أَنْ
  const std::string inVoc = "\xD8\xA5\xD9\x90\xD9\x86\xD9\x92";    // إِنْ
  const std::string annaVoc = "\xD8\xA3\xD9\x8E\xD9\x86\xD9\x91";  // أَنَّ
  const std::string aanVoc = "\xD8\xA2\xD9\x86\xD9\x8E";           // آنَ
  struct Case {
    const char* what;
    std::string lines;
    int entries;
    std::vector<Reading> readingsOfTheFirst;  // of the entry with sourceOrder 1
    int collisions;
  };
  // In the collision cases both lines keep an entry, hence two entries and a single reading for
  // the first. The same vocalisation can stand on two spellings because voc is compared after
  // folding: alef with hamza above and below code to the same letter.
  const std::vector<Case> cases = {
      {"four vocalisations",
       an + "\tf\tчто\tvoc=" + anVoc + "\n" + in + "\tf\tесли\tvoc=" + inVoc + "\n" + an +
           "\tf\tчто (союз)\tvoc=" + annaVoc + "\n" + aan + "\tf\tнастало время\tvoc=" + aanVoc + "\n",
       1,
       {{an, anVoc, "что", 1},
        {in, inVoc, "если", 2},
        {an, annaVoc, "что (союз)", 3},
        {aan, aanVoc, "настало время", 4}},
       0},
      {"another class between them stays an entry of its own",
       an + "\tf\tчто\tvoc=" + anVoc + "\n" + an + "\tn\tимя\n" + in + "\tf\tесли\tvoc=" + inVoc + "\n",
       2,
       {{an, anVoc, "что", 1}, {in, inVoc, "если", 3}},
       0},
      {"the same vocalisation is a collision",
       an + "\tf\tчто\tvoc=" + anVoc + "\n" + in + "\tf\tесли\tvoc=" + anVoc + "\n",
       2,
       {{an, anVoc, "что", 1}},
       1},
      {"a line without one is a collision",
       an + "\tf\tчто\tvoc=" + anVoc + "\n" + in + "\tf\tесли\n",
       2,
       {{an, anVoc, "что", 1}},
       1},
      {"a first line without one is a collision",
       an + "\tf\tчто\n" + in + "\tf\tесли\tvoc=" + inVoc + "\n",
       2,
       {{an, "", "что", 1}},
       1},
  };
  const translator::CodeTable table = exampleCodeTable();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Loaded l = load(c.lines, table);
    EXPECT_TRUE(l.report.ok());
    EXPECT_EQ(l.report.count(Problem::collision), c.collisions) << ::testing::PrintToString(texts(l.report));
    ASSERT_EQ(l.d->n_slov, c.entries);
    // The first reading is the gloss itself and the further ones are its homographs, in source
    // order; joined into one list they can be compared in one step.
    const Gloss& first = l.glosses[1];
    std::vector<Reading> got{{first.headword, first.columns.voc, first.translation, first.line}};
    for (const Gloss& h : first.homographs) got.push_back({h.headword, h.columns.voc, h.translation, h.line});
    EXPECT_EQ(got, c.readingsOfTheFirst);
  }
}

// The entry past the capacity is refused at its line, and nothing after it
// is read: not the rest of its file (a damaged line), nor the files after it
// (one that is missing).
TEST(ReadableDictionary, TheEntryPastTheCapacityIsRefusedAtItsLineAndEndsTheReading) {
  // Room for two entries, which a.txt fills exactly. Being full is no error; the third entry is.
  constexpr translator::Capacities small{
      .dictEntries = 2, .rules = 1, .translationLength = 25, .dictSlots = 8};
  platform::MemoryFileSystem fs;
  fs.put("a.txt", "\xD8\xA8\tp\tс\n# c\n\xD9\x84\tp\tдля\n");
  fs.put("b.txt", "# c\n\n\xD9\x83\tp\tкак\n\xD9\x84\tf\tдля\ndamaged\n");
  translator::BasicDictionary<small> d;
  Glosses glosses;
  const LoadReport r = loadReadableDictionary(fs, {"a.txt", "missing.txt", "b.txt", "late.txt"},
                                              exampleCodeTable(), classes("fp"), d, glosses);
  EXPECT_EQ(texts(r), (std::vector<std::string>{
                          "missing.txt: no such file",
                          "b.txt:3: more than 2 entries, the table's capacity",
                      }));
  EXPECT_FALSE(r.ok());
  // The entries read before the refusal are still put into the table, though the report is not ok.
  EXPECT_EQ(d.n_slov, 2);
}

// A line that joins an earlier entry as a further reading (its own
// vocalisation of the same headword and class) takes no room of the table:
// only a line that would be an entry of its own is refused past it.
TEST(ReadableDictionary, AFurtherReadingPastTheCapacityIsNoEntry) {
  constexpr translator::Capacities one{.dictEntries = 1, .rules = 1, .translationLength = 25, .dictSlots = 4};
  const std::string an = "\xD8\xA3\xD9\x86";                       // أن
  const std::string anVoc = "\xD8\xA3\xD9\x8E\xD9\x86\xD9\x92";    // أَنْ
  const std::string annaVoc = "\xD8\xA3\xD9\x8E\xD9\x86\xD9\x91";  // أَنَّ
  platform::MemoryFileSystem fs;
  fs.put("d.txt", an + "\tf\tчто\tvoc=" + anVoc + "\n" + an + "\tf\tчто (союз)\tvoc=" + annaVoc + "\n" + an +
                      "\tf\tещё одно\n" + an + "\tf\tи ещё\n");
  translator::BasicDictionary<one> d;
  Glosses glosses;
  const LoadReport r = loadReadableDictionary(fs, {"d.txt"}, exampleCodeTable(), classes("f"), d, glosses);
  EXPECT_EQ(texts(r), (std::vector<std::string>{"d.txt:3: more than 1 entries, the table's capacity"}));
  ASSERT_EQ(d.n_slov, 1);
  ASSERT_EQ(glosses[1].homographs.size(), 1u);
  EXPECT_EQ(glosses[1].homographs[0].translation, "что (союз)");
}

// A dictionary without a single entry would leave every word untranslated
// without a word said: a warning says so. One whose only line is damaged
// has its error instead.
TEST(ReadableDictionary, AFileWithoutEntriesIsWarnedOf) {
  // The warning concerns the file as a whole, so it carries no line number.
  const std::string noEntries = "dict.txt: warning: the dictionary holds no entries; no word is translated";
  struct Case {
    std::string bytes;
    std::vector<std::string> texts;
  };
  const Case cases[] = {
      {"", {noEntries}},
      {"\xEF\xBB\xBF# only a comment\r\n\r\n \t\n", {noEntries}},
      {"\xD8\xA8\tp\n", {"dict.txt:1: an entry is arabic<TAB>class<TAB>Russian; the line has 2 fields"}},
  };
  for (const Case& c : cases) {
    const Loaded l = load(c.bytes, exampleCodeTable());
    EXPECT_EQ(texts(l.report), c.texts) << ::testing::PrintToString(c.bytes);
    // The expected text also tells the outcome: the warning leaves the report ok, the damaged line
    // does not.
    EXPECT_EQ(l.report.ok(), c.texts[0] == noEntries);
  }
}

// gloss's own tables hold 40000 lines of distinct headwords; the line past
// them is refused as the capacity is.
TEST(ReadableDictionary, FortyThousandLinesLoadIntoGlosssTablesAndTheNextIsRefused) {
  // Six letters with six different codes, so words that differ here still differ after coding and
  // no collision warning joins the one expected error.
  const std::string letters[] = {"\xD8\xA8", "\xD8\xAA", "\xD9\x83", "\xD9\x84", "\xD9\x86", "\xD8\xA7"};
  std::string text;
  // One line more than the capacity. Seven digits in base 6 give 279936 words, well above 40001,
  // and the fixed length keeps leading zeros from making two numbers alike. The lowest digit comes
  // first: 7 is teh, teh, then five times beh.
  for (int i = 0; i < 40001; ++i) {
    std::string word;  // i in base 6, seven digits: every headword another
    for (int v = i, d = 0; d < 7; ++d, v /= 6) word += letters[v % 6];
    text += word + "\tn\tслово\n";
  }
  platform::MemoryFileSystem fs;
  fs.put("big.txt", text);
  auto d = std::make_unique<Dictionary>();
  Glosses glosses;
  const LoadReport r = loadReadableDictionary(fs, {"big.txt"}, exampleCodeTable(), classes("n"), *d, glosses);
  EXPECT_EQ(texts(r),
            (std::vector<std::string>{"big.txt:40001: more than 40000 entries, the table's capacity"}));
  ASSERT_EQ(d->n_slov, 40000);
  // Places start at 1, so the first pair is 1 and 2. Strictly rising neighbours prove both the
  // sorting and that no key occurs twice.
  for (int p = 2; p <= d->n_slov; ++p)
    ASSERT_LT(translator::compareKeys(d->entries[p - 1].key, d->entries[p].key), 0) << p;
}

// The source of the example dictionary loads into the very table the
// translator loads from slovarh.txt, which the data builder made from it.
TEST(ReadableDictionary, TheExampleSourceLoadsAsTheTranslatorLoadsItsBuiltFile) {
  auto rules = std::make_unique<translator::RuleTable>();
  LoadReport ruleReport;
  readRules("pravila.txt", testing::readExample("pravila.txt"), *rules, ruleReport);
  ASSERT_TRUE(ruleReport.ok());
  // The classes come from the example rules here, not from the default four, so the source is held
  // to the classes its own rules give.
  const Loaded mine =
      load(testing::readExample("slovarh-source.txt"), exampleCodeTable(), classesGivenBy(*rules));
  EXPECT_TRUE(mine.report.diagnostics.empty()) << ::testing::PrintToString(texts(mine.report));

  translator::testing::TestFiles te;
  te.fs.put("slovarh.txt", testing::readExample("slovarh.txt"));
  auto theirs = std::make_unique<translator::Dictionary>();
  ASSERT_EQ(te.stopCode([&] { translator::loadDictionary(te.env, "", *theirs); }), -1);
  // Guards the comparison below: two empty or nearly empty tables would agree without proving
  // anything.
  ASSERT_GT(theirs->n_slov, 400);
  EXPECT_EQ(rowsOf(*mine.d), rowsOf(*theirs));
}

}  // namespace
}  // namespace gloss
