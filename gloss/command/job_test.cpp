#include "gloss/command/job.hpp"

#include <gtest/gtest.h>

#include <cerrno>

#include "gloss/data/test_data.hpp"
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
    const DataFiles files{"data/", "data/slovarh.txt", DictFormat::translator};
    EXPECT_TRUE(loadTables(fs, files, *tables).ok());
  }

  JobResult run(const std::string& input, const std::string& page, std::optional<Encoding> encoding = {}) {
    Host host{fs,
              [this](platform::Stream s) {
                std::unique_ptr<platform::File> f;
                const int rc =
                    s == platform::Stream::input ? fs.openRead("<stdin>", f) : fs.create("<stdout>", f);
                EXPECT_EQ(rc, 0);
                return f;
              },
              [](const std::string&) { return false; }, false, ""};
    const JobSettings settings{*tables,  strip, [](std::string_view t) { return std::string(t); },
                               encoding, true,  false};
    return runJob(host, settings, JobTarget{input, page, "text"}, {});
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

// The input is read twice when its encoding is not given: once to tell it,
// once for the page, which is written into a temporary file beside it that
// takes its name when it is complete. Each call of these files failing in
// turn ends the job with the failure worded for the file it befell (from
// the host's own error where the failure has one), and leaves the page of
// the run before as it was, with no temporary file left beside it.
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
      {FsOp::open, "text.txt", 2, dos::accessDenied, EACCES, "access denied"},
      {FsOp::open, "text.txt", 2, dos::accessDenied, EISDIR, "is a folder"},
      {FsOp::read, "text.txt", 1, dos::readFault, EIO, "input/output error"},
      {FsOp::read, "text.txt", 1, dos::readFault, 0, "read error"},
      {FsOp::close, "text.txt", 1, dos::readFault, 0, "read error"},
      {FsOp::read, "text.txt", 3, dos::readFault, ENXIO, "no such device or address (ENXIO)"},
      {FsOp::close, "text.txt", 2, dos::tooManyOpenFiles, EMFILE, "too many open files"},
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

}  // namespace
}  // namespace gloss
