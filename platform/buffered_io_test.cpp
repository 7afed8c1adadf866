/*
 * Checks the buffered reader and writer, and the helpers that open files, against an in-memory
 * file system. Tiny block sizes make the block edges fall inside the data, and planted failures
 * show at which call an error comes out.
 */
#include "platform/buffered_io.hpp"

#include <gtest/gtest.h>

#include "platform/memory_file_system.hpp"
#include "platform/stop.hpp"

namespace platform {
namespace {

TEST(BufferedWriter, ComposedLinesEndWithCrLfAndCopiedBytesStayAsTheyAre) {
  MemoryFileSystem fs;
  BufferedWriter w(createOrStop(fs, "out", "out"), "out", 4);
  w.writeLine("abc");
  w.put('\n');
  // With blocks of 4, "\r" completes the first block and two line feeds remain; "01" then
  // completes the second, and the other eight digits make two more. The 16 bytes take exactly four
  // writes.
  w.write("0123456789");
  w.close();
  EXPECT_EQ(fs.get("out"), "abc\r\n\n0123456789");
  EXPECT_EQ(fs.calls(FsOp::write, "out"), 4);  // blocks of 4, then the rest at close
}

TEST(BufferedWriter, AFailedWriteStopsWithItsCodeWhenTheBlockGoesOut) {
  MemoryFileSystem fs;
  BufferedWriter w(createOrStop(fs, "out", "page.htm"), "page.htm", 8);
  // The failure is planted on the path "out", while the Stop carries the name given to the writer.
  fs.failCall(FsOp::write, "out", 1, dos::writeFault);
  w.write("1234567");  // still buffered
  try {
    // Only one place is free: the 8 fills the block, and the flush this causes is the write that
    // fails.
    w.write("89");
    FAIL() << "no stop";
  } catch (const Stop& s) {
    EXPECT_EQ(s.exitCode, 101);
    EXPECT_EQ(s.fileName, "page.htm");
  }
}

TEST(BufferedWriter, AFailedCloseIsAFailure) {
  MemoryFileSystem fs;
  BufferedWriter w(createOrStop(fs, "out", "out"), "out");
  // Nothing is buffered, so the failure comes from closing the file and not from a write.
  fs.failCall(FsOp::close, "out", 1, dos::writeFault);
  EXPECT_THROW(w.close(), Stop);
}

TEST(BufferedReader, DeliversEveryByteAcrossBlocks) {
  MemoryFileSystem fs;
  std::string all;
  // 7 is odd, so the values run through all 256 bytes before they repeat, zero and FF among them.
  for (int i = 0; i < 1000; ++i) all.push_back(static_cast<char>(i * 7));
  fs.put("in", all);
  // 1000 bytes make 15 blocks of 64 and a last one of 40.
  BufferedReader r(openReadOrStop(fs, "in", "in"), "in", 64);
  std::string got;
  char c = 0;
  while (r.next(c)) got.push_back(c);
  EXPECT_EQ(got, all);
  EXPECT_FALSE(r.next(c));
}

TEST(OpenOrStop, AMissingFileAndADirectoryGiveTheirCodes) {
  MemoryFileSystem fs;
  fs.putDirectory("d");
  struct Case {
    std::string path;
    bool create;
    int code;
  };
  const Case cases[] = {{"missing", false, 2}, {"d", false, 5}, {"d", true, 5}};
  for (const auto& c : cases) {
    try {
      if (c.create) {
        (void)createOrStop(fs, c.path, "name");
      } else {
        (void)openReadOrStop(fs, c.path, "name");
      }
      FAIL() << c.path;
    } catch (const Stop& s) {
      EXPECT_EQ(s.exitCode, c.code) << c.path;
    }
  }
}

TEST(SameFile, HardLinksNameOneFile) {
  MemoryFileSystem fs;
  fs.put("a", "x");
  // Same content as a, yet a separate file: content does not make two names one file.
  fs.put("b", "x");
  fs.link("a", "c");
  EXPECT_TRUE(sameFile(fs, "a", "c"));
  EXPECT_FALSE(sameFile(fs, "a", "b"));
  EXPECT_FALSE(sameFile(fs, "a", "missing"));
}

}  // namespace
}  // namespace platform
