#include "gloss/command/job.hpp"

#include <gtest/gtest.h>

#include <cerrno>

#include "gloss/data/test_data.hpp"
#include "gloss/text/utf8.hpp"
#include "gloss/text/windows1256.hpp"
#include "platform/memory_file_system.hpp"
#include "platform/stop.hpp"

namespace gloss {
namespace {

using platform::FsOp;
namespace dos = platform::dos;

// The example data and text in memory; standard input and output are the
// files "<stdin>" and "<stdout>".
struct JobFixture {
  JobFixture() {
    for (const char* name : {"arab0.r", "arab1.r", "pravila.txt", "slovarh.txt"})
      fs.put(std::string("data/") + name, testing::readExample(name));
    fs.put("text.txt", testing::readExample("kindi_first_philosophy_ar.txt"));
    fs.put("<stdin>", testing::readExample("kindi_first_philosophy_ar.txt"));
    const DataFiles files{"data/", "data/slovarh.txt"};
    EXPECT_TRUE(loadTables(fs, files, *tables).ok());
  }

  JobResult run(const std::string& input, const std::string& page, std::optional<Encoding> encoding = {},
                ReadingOrder order = ReadingOrder::ranked) {
    Host host{fs,
              [this](platform::Stream s) {
                std::unique_ptr<platform::File> f;
                const int rc =
                    s == platform::Stream::input ? fs.openRead("<stdin>", f) : fs.create("<stdout>", f);
                EXPECT_EQ(rc, 0);
                return f;
              },
              [](const std::string&) { return false; }, false, ""};
    const JobSettings settings{*tables,
                               strip,
                               [](std::string_view t) { return std::string(t); },
                               encoding,
                               true,
                               false,
                               WordLetters::translator,
                               OutputFormat::html,
                               order};
    return runJob(host, settings, JobTarget{input, page, "text", ""}, {});
  }

  platform::MemoryFileSystem fs;
  std::unique_ptr<Tables> tables = std::make_unique<Tables>();
  StripMap strip;
};

TEST(Job, AWholeTextBecomesAWholePage) {
  JobFixture f;
  const JobResult r = f.run("text.txt", "text.html");
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_GT(r.words, 1000);
  EXPECT_GT(r.translated, 0);
  const std::string page = f.fs.get("text.html");
  EXPECT_EQ(page.rfind("<!DOCTYPE html>\n", 0), 0u);
  EXPECT_TRUE(page.ends_with("</html>\n"));
}

// A word that comes again takes the block made for it the first time, and
// each time counts: in the figures, and among the untranslated forms.
TEST(Job, AWordThatComesAgainIsCountedEachTime) {
  JobFixture f;
  const std::string unknown = "\xCB\xCB\xCB\xCB";  // four letters tha: no entry has them
  f.fs.put("text.txt", unknown + " \xDF\xCA\xC8 " + unknown + "\r\n" + unknown);
  const JobResult r = f.run("text.txt", "text.html", Encoding::windows1256);
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.words, 4);
  EXPECT_EQ(r.translated, 1);
  const std::string page = f.fs.get("text.html");
  const std::string tha4 = "\u062B\u062B\u062B\u062B";
  const std::string block = "<span class=u tabindex=0><b>" + tha4 + "</b>";
  std::size_t blocks = 0;
  for (std::size_t at = page.find(block); at != std::string::npos; at = page.find(block, at + 1)) ++blocks;
  EXPECT_EQ(blocks, 3u);
  EXPECT_NE(page.find("<tr><td class=\"f\" lang=\"ar\">" + tha4 + "</td><td class=\"n\">3</td></tr>"),
            std::string::npos);
}

// The input is read once, its encoding told from its first bytes; the page
// is written into a temporary file beside it that takes its name when it is
// complete. Each call of these files failing in turn ends the job with the
// failure worded for the file it befell (from the host's own error where the
// failure has one), and leaves the page of the run before as it was, with
// no temporary file left beside it.
TEST(Job, EachFailingCallEndsTheJobWithItsReason) {
  struct Case {
    FsOp op;
    std::string path;
    int call;
    int code;
    int hostError;
    std::string error;
  };
  const std::string temp = ".text.html.gloss-1.tmp";
  const Case cases[] = {
      {FsOp::open, "text.txt", 1, dos::fileNotFound, ENOENT, "no such file"},
      {FsOp::open, "text.txt", 1, dos::accessDenied, EACCES, "access denied"},
      {FsOp::open, "text.txt", 1, dos::accessDenied, EISDIR, "is a folder"},
      {FsOp::read, "text.txt", 1, dos::readFault, EIO, "input/output error"},
      {FsOp::read, "text.txt", 1, dos::readFault, 0, "read error"},
      {FsOp::close, "text.txt", 1, dos::readFault, 0, "read error"},
      {FsOp::read, "text.txt", 3, dos::readFault, ENXIO, "no such device or address (ENXIO)"},
      {FsOp::read, "text.txt", 2, dos::tooManyOpenFiles, EMFILE, "too many open files"},
      {FsOp::kind, "text.html", 1, dos::pathNotFound, ELOOP,
       "cannot write the page text.html: too many symbolic links on the way"},
      {FsOp::createNew, temp, 1, dos::fileNotFound, ENOENT,
       "cannot write the page text.html: the folder .: no such folder"},
      {FsOp::createNew, temp, 1, dos::accessDenied, EACCES,
       "cannot write the page text.html: the folder .: access denied"},
      {FsOp::createNew, temp, 1, dos::accessDenied, EROFS,
       "cannot write the page text.html: the folder .: read-only file system"},
      {FsOp::createNew, temp, 1, dos::tooManyOpenFiles, EMFILE,
       "cannot write the page text.html: too many open files"},
      {FsOp::write, temp, 1, dos::writeFault, ENOSPC,
       "cannot write the page text.html: no space left on the device"},
      {FsOp::write, temp, 1, dos::writeFault, EFBIG,
       "cannot write the page text.html: the file would pass the size allowed"},
      {FsOp::write, temp, 1, dos::writeFault, 0, "cannot write the page text.html: write error"},
      {FsOp::close, temp, 1, dos::writeFault, EIO, "cannot write the page text.html: input/output error"},
      {FsOp::rename, temp, 1, dos::accessDenied, EISDIR, "cannot write the page text.html: is a folder"},
  };
  for (const Case& c : cases) {
    JobFixture f;
    f.fs.put("text.html", "the page before");
    f.fs.failCall(c.op, c.path, c.call, c.code, c.hostError);
    const JobResult r = f.run("text.txt", "text.html");
    EXPECT_FALSE(r.ok) << c.path << " " << c.call;
    EXPECT_EQ(r.error, c.error) << c.path << " " << c.call;
    EXPECT_EQ(f.fs.get("text.html"), "the page before") << c.error;
    EXPECT_FALSE(f.fs.has(temp)) << c.error;
  }
}

TEST(Job, APageOnStandardOutputThatCannotBeWrittenIsNamedSo) {
  JobFixture f;
  f.fs.failCall(FsOp::write, "<stdout>", 1, dos::writeFault);
  const JobResult r = f.run("-", "-");
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.error, "cannot write the page to standard output: write error");
}

// Standard input is read ahead to tell its encoding; a short one ends there,
// a longer one goes on. Either way each block is read once, and nothing after
// the empty read at its end: a terminal would wait for another.
TEST(Job, StandardInputIsReadOnceAndToldByItsFirstBytes) {
  for (const std::size_t size : {std::size_t{10000}, std::size_t{200000}}) {
    JobFixture f;
    std::string text;
    while (text.size() < size) text += f.fs.get("text.txt");
    text.resize(size);
    f.fs.put("text.txt", text);
    f.fs.put("<stdin>", text);
    const JobResult fromFile = f.run("text.txt", "file.html");
    const JobResult fromStdin = f.run("-", "stdin.html");
    ASSERT_TRUE(fromStdin.ok) << fromStdin.error;
    EXPECT_EQ(fromStdin.words, fromFile.words);
    EXPECT_EQ(f.fs.get("stdin.html"), f.fs.get("file.html"));
    EXPECT_EQ(f.fs.calls(FsOp::open, "<stdin>"), 1);
    const auto blocks = static_cast<int>((size + 65535) / 65536);
    EXPECT_EQ(f.fs.calls(FsOp::read, "<stdin>"), blocks + 1) << size;
  }
}

// Any input, a file as well as a pipe, is opened once and each of its
// blocks read once, however far into it its encoding is told: 1.3 MB of
// windows-1256 and its UTF-8 form give the page of the encoding given.
TEST(Job, ATextIsOpenedOnceAndReadOnceInWhicheverEncoding) {
  std::string text;
  while (text.size() < 1300 * 1024) text += testing::readExample("kindi_first_philosophy_ar.txt");
  std::string utf8;
  for (const char c : text) utf8 += windows1256Utf8(static_cast<unsigned char>(c));
  for (const auto& [bytes, encoding] :
       {std::pair{text, Encoding::windows1256}, std::pair{utf8, Encoding::utf8}}) {
    SCOPED_TRACE(encodingName(encoding));
    JobFixture f;
    f.fs.put("long.txt", bytes);
    const JobResult given = f.run("long.txt", "given.html", encoding);
    const int reads = f.fs.calls(FsOp::read, "long.txt");
    const JobResult told = f.run("long.txt", "told.html");
    ASSERT_TRUE(told.ok) << told.error;
    EXPECT_EQ(told.words, given.words);
    EXPECT_EQ(f.fs.get("told.html"), f.fs.get("given.html"));
    EXPECT_EQ(f.fs.calls(FsOp::open, "long.txt"), 2);  // once for each run
    EXPECT_EQ(f.fs.calls(FsOp::read, "long.txt"), 2 * reads);
    EXPECT_EQ(reads, static_cast<int>((bytes.size() + 65535) / 65536) + 1);
  }
}

// A text that begins with more plain ASCII than the window holds hands it
// on before its encoding is told: UTF-8 after it is still read as UTF-8;
// what fits no encoding after it fails the job, whose page never takes its
// place.
TEST(Job, PlainAsciiGoesOnBeforeTheEncodingIsTold) {
  JobFixture f;
  std::string ascii;
  while (ascii.size() < 200 * 1024) ascii += "plain text 12, (3).\r\n";
  const std::string arabic = "\xD9\x83\xD8\xAA\xD8\xA7\xD8\xA8 \xD9\x85\xD9\x86\r\n";
  f.fs.put("late.txt", ascii + arabic);
  const JobResult told = f.run("late.txt", "told.html");
  const JobResult given = f.run("late.txt", "given.html", Encoding::utf8);
  ASSERT_TRUE(told.ok) << told.error;
  EXPECT_EQ(told.words, given.words);
  EXPECT_EQ(f.fs.get("told.html"), f.fs.get("given.html"));
  f.fs.put("late.txt", ascii + "caf\xE9 cr\xE8me");
  const JobResult refused = f.run("late.txt", "refused.html");
  EXPECT_FALSE(refused.ok);
  EXPECT_EQ(refused.error.rfind("neither UTF-8 (", 0), 0u) << refused.error;
  EXPECT_FALSE(f.fs.has("refused.html"));
}

// A text that fits no encoding is refused before its page is made, with what
// was seen and the option that reads it anyway; given that encoding, it is read.
TEST(Job, ATextOfNoEncodingIsRefusedAndLeavesNoPage) {
  struct Case {
    const char* what;
    std::string bytes;
    std::string error;
    Encoding reading;
  };
  const Case cases[] = {
      {"Latin-1", "caf\xE9 cr\xE8me",
       "neither UTF-8 (2 invalid sequences in 10 characters) nor windows-1256 (0 of the 2 bytes above 127 "
       "are "
       "Arabic letters or marks); --encoding=windows-1256 reads it anyway",
       Encoding::windows1256},
      {"a NUL byte", std::string("\xDF\xCA\xC7\xC8\0", 5),
       "not text: a NUL byte at byte 5; --encoding=windows-1256 reads it anyway", Encoding::windows1256},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    JobFixture f;
    f.fs.put("text.txt", c.bytes);
    const JobResult r = f.run("text.txt", "text.html");
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error, c.error);
    EXPECT_FALSE(f.fs.has("text.html"));
    const JobResult forced = f.run("text.txt", "text.html", c.reading);
    EXPECT_TRUE(forced.ok) << forced.error;
    EXPECT_TRUE(f.fs.has("text.html"));
  }
}

// UTF-16 of either order, with its mark or without, gives the page of the
// UTF-8 text; invalid sequences of UTF-8 or UTF-16 are counted in one warning.
TEST(Job, Utf16IsReadAsSuchAndInvalidSequencesAreCountedInAWarning) {
  JobFixture f;
  const std::string text = "\xD9\x83\xD8\xAA\xD8\xA7\xD8\xA8 \xD9\x85\xD9\x86 ok\r\n";
  std::string le;
  std::string be;
  Utf8Decoder decoder;
  decoder.feed(text, [&](char32_t c, std::string_view) {
    le += {static_cast<char>(c & 0xFF), static_cast<char>(c >> 8)};
    be += {static_cast<char>(c >> 8), static_cast<char>(c & 0xFF)};
  });
  f.fs.put("utf8.txt", text);
  ASSERT_TRUE(f.run("utf8.txt", "utf8.html").ok);
  const std::string body = f.fs.get("utf8.html").substr(f.fs.get("utf8.html").find("<main>"));
  const std::pair<std::string, std::optional<Encoding>> forms[] = {
      {"\xFF\xFE" + le, {}},   {"\xFE\xFF" + be, {}},  {le, {}}, {be, {}},
      {le, Encoding::utf16le}, {be, Encoding::utf16be}};
  for (const auto& [bytes, given] : forms) {
    f.fs.put("utf16.txt", bytes);
    const JobResult r = f.run("utf16.txt", "utf16.html", given);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.words, 3);
    EXPECT_TRUE(r.warnings.empty());
    const std::string page = f.fs.get("utf16.html");
    EXPECT_EQ(page.substr(page.find("<main>")), body) << bytes.size();
  }
  // One invalid sequence in the first 64 KB, which tell the encoding, and
  // five more after them.
  std::string long8;
  while (long8.size() < 70 * 1024) long8 += text;
  f.fs.put("bad8.txt", text + "\xFF" + long8 + "\xC0\xAF\xFF\xFF" + text + "\xE2\x80");
  const JobResult bad8 = f.run("bad8.txt", "bad8.html");
  EXPECT_TRUE(bad8.ok) << bad8.error;
  EXPECT_EQ(bad8.warnings, std::vector<std::string>{"6 invalid UTF-8 sequences, each shown as U+FFFD"});
  f.fs.put("bad16.txt", "\xFF\xFE" + le + std::string("\x00\xDC", 2));
  const JobResult bad16 = f.run("bad16.txt", "bad16.html");
  EXPECT_EQ(bad16.warnings, std::vector<std::string>{"1 invalid UTF-16 sequence, each shown as U+FFFD"});
}

TEST(Job, APageThatCannotBeWrittenEndsTheReading) {
  JobFixture f;
  std::string text;
  while (text.size() < std::size_t{4} << 20) text += f.fs.get("text.txt");
  f.fs.put("long.txt", text);
  f.fs.failCall(FsOp::write, ".long.html.gloss-1.tmp", 1, dos::writeFault);
  const JobResult r = f.run("long.txt", "long.html", Encoding::windows1256);
  EXPECT_EQ(r.error, "cannot write the page long.html: write error");
  // The first block of the page fills long before the text's 64 blocks are read.
  EXPECT_LT(f.fs.calls(FsOp::read, "long.txt"), 16);
  EXPECT_EQ(f.fs.paths(),
            (std::vector<std::string>{"<stdin>", "data/arab0.r", "data/arab1.r", "data/pravila.txt",
                                      "data/slovarh.txt", "long.txt", "text.txt"}));
}

// Lines of one headword and class with vocalisations of their own are one
// entry for the rules and a reading each on the page: the short gloss of the
// first line under the word, then every line in the file's order with its
// vocalised headword; a line without columns has its one gloss in the
// details too, since the short gloss stands under the word in its place.
TEST(Job, EachHomographLineIsAReadingOfItsOwnWithItsVocalisation) {
  JobFixture f;
  const std::string ilm = "\xD8\xB9\xD9\x84\xD9\x85";                      // علم
  const std::string ilmVoc = "\xD8\xB9\xD9\x90\xD9\x84\xD9\x92\xD9\x85";   // عِلْم
  const std::string alamVoc = "\xD8\xB9\xD9\x8E\xD9\x84\xD9\x8E\xD9\x85";  // عَلَم
  const std::string kitab = "\xD9\x83\xD8\xAA\xD8\xA7\xD8\xA8";            // كتاب
  f.fs.put("data/dict.txt", ilm + "\tn\tзнание\tvoc=" + ilmVoc + "\n" + kitab + "\tn\tкнига\n" + ilm +
                                "\tn\tфлаг\tvoc=" + alamVoc + "\trank=2\n");
  f.tables = std::make_unique<Tables>();
  const LoadReport report = loadTables(f.fs, {"data/", "data/dict.txt"}, *f.tables);
  ASSERT_TRUE(report.diagnostics.empty()) << report.diagnostics[0].text();
  EXPECT_EQ(f.tables->dictionary.n_slov, 2);
  f.fs.put("text.txt", "\xDA\xE1\xE3 \xDF\xCA\xC7\xC8");  // علم كتاب in windows-1256
  // In the engine's order the lines of the entry come in the data's order,
  // under the one analysis of the line.
  JobResult r = f.run("text.txt", "text.html", Encoding::windows1256, ReadingOrder::rules);
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.translated, 2);
  std::string page = f.fs.get("text.html");
  EXPECT_NE(page.find("<span class=w tabindex=0><b>" + ilm + "</b><i>знание</i><small><em><bdi>" + ilmVoc +
                      "</bdi> знание</em><em><bdi>" + alamVoc + "</bdi> флаг</em><cite>"),
            std::string::npos)
      << page.substr(page.find("<main>"));
  EXPECT_NE(page.find("<span class=w tabindex=0><b>" + kitab + "</b><i>книга</i><small><em>книга</em><cite>"),
            std::string::npos);
  // Ranked, the line of rank 2 comes before the one without a rank (4), and
  // each reading has its analysis after it.
  r = f.run("text.txt", "text.html", Encoding::windows1256);
  ASSERT_TRUE(r.ok) << r.error;
  page = f.fs.get("text.html");
  EXPECT_NE(page.find("<span class=w tabindex=0><b>" + ilm + "</b><i>флаг</i><small><em><bdi>" + alamVoc +
                      "</bdi> флаг</em><cite>"),
            std::string::npos)
      << page.substr(page.find("<main>"));
  EXPECT_NE(page.find("</cite><em><bdi>" + ilmVoc + "</bdi> знание</em><cite>"), std::string::npos);
}

// A word whose order depends on the word before it is kept once, with its
// order in each context: each time it comes back its first gloss is the one
// of that context, as when it was first analysed there.
TEST(Job, AKeptWordTakesTheOrderOfItsContext) {
  JobFixture f;
  f.fs.put("data/dict.txt", "ذهب\tv\tидти\nذهب\tn\tзолото\nقد\tf\tуже\nفي\tf\tв\n");
  f.tables = std::make_unique<Tables>();
  ASSERT_TRUE(loadTables(f.fs, {"data/", "data/dict.txt"}, *f.tables).ok());
  f.fs.put("text.txt", "قد ذهب في ذهب قد ذهب في ذهب. ذهب");
  for (const ReadingOrder order : {ReadingOrder::ranked, ReadingOrder::rules}) {
    const JobResult r = f.run("text.txt", "text.html", Encoding::utf8, order);
    ASSERT_TRUE(r.ok) << r.error;
    const std::string page = f.fs.get("text.html");
    std::vector<std::string> firsts;
    for (std::size_t at = page.find("<i>"); at != std::string::npos; at = page.find("<i>", at + 1))
      firsts.push_back(page.substr(at + 3, page.find("</i>", at) - at - 3));
    // The short glosses: ranked, a verb after قد (the past "шёл" of идти), a
    // noun after في (as the rules have it), a verb where a clause starts; in
    // the rules' order the noun each time.
    const std::vector<std::string> want =
        order == ReadingOrder::ranked
            ? std::vector<std::string>{"уже", "шёл", "в", "золото", "уже", "шёл", "в", "золото", "шёл"}
            : std::vector<std::string>{"уже",    "золото", "в",      "золото", "уже",
                                       "золото", "в",      "золото", "золото"};
    EXPECT_EQ(firsts, want);
  }
}

}  // namespace
}  // namespace gloss
