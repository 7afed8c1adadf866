#include "platform/checked_io.hpp"

#include <gtest/gtest.h>

#include "platform/memory_file_system.hpp"
#include "platform/stop.hpp"

namespace platform {
namespace {

std::unique_ptr<File> created(MemoryFileSystem& fs, const std::string& path) {
  std::unique_ptr<File> file;
  EXPECT_TRUE(create(fs, path, file).ok());
  return file;
}

std::unique_ptr<File> opened(MemoryFileSystem& fs, const std::string& path) {
  std::unique_ptr<File> file;
  EXPECT_TRUE(openRead(fs, path, file).ok());
  return file;
}

TEST(CheckedReader, DeliversEveryByteAndAsksNoMoreOnceTheEndIsMet) {
  MemoryFileSystem fs;
  std::string all;
  for (int i = 0; i < 1000; ++i) all.push_back(static_cast<char>(i * 7));
  fs.put("in", all);
  CheckedReader r(opened(fs, "in"), 64);
  std::string got;
  std::string_view chunk;
  for (IoResult rc = r.nextChunk(chunk); rc.ok() && !chunk.empty(); rc = r.nextChunk(chunk))
    got.append(chunk);
  EXPECT_EQ(got, all);
  const int reads = fs.calls(FsOp::read, "in");
  EXPECT_EQ(reads, 1000 / 64 + 2);  // the full blocks, the rest, the empty read at the end
  EXPECT_TRUE(r.nextChunk(chunk).ok());
  EXPECT_TRUE(chunk.empty());
  EXPECT_EQ(fs.calls(FsOp::read, "in"), reads);
  EXPECT_TRUE(r.close().ok());
}

// Ten bytes in blocks of four: reads of 4, 4, 2 and the empty one, then the close.
TEST(CheckedReader, EachFailingCallHandsBackItsCodeAndWhatCameBefore) {
  struct Case {
    FsOp op;
    int call;
    std::string before;  // the bytes delivered before the failure
  };
  const Case cases[] = {
      {FsOp::read, 1, ""},
      {FsOp::read, 3, "01234567"},
      {FsOp::read, 4, "0123456789"},
      {FsOp::close, 1, "0123456789"},
  };
  for (const Case& c : cases) {
    MemoryFileSystem fs;
    fs.put("in", "0123456789");
    fs.failCall(c.op, "in", c.call, dos::readFault);
    CheckedReader r(opened(fs, "in"), 4);
    std::string got;
    std::string_view chunk;
    IoResult rc = r.nextChunk(chunk);
    for (; rc.ok() && !chunk.empty(); rc = r.nextChunk(chunk)) got.append(chunk);
    if (rc.ok()) rc = r.close();
    EXPECT_EQ(rc.code, dos::readFault) << c.call;
    EXPECT_EQ(got, c.before) << c.call;
    EXPECT_TRUE(chunk.empty());
    // The failure sticks without another call into the host.
    const int reads = fs.calls(FsOp::read, "in");
    EXPECT_EQ(r.nextChunk(chunk).code, dos::readFault);
    EXPECT_EQ(fs.calls(FsOp::read, "in"), reads);
  }
}

TEST(CheckedReader, TheSizeIsZeroWhenTheHostCannotTellIt) {
  MemoryFileSystem fs;
  fs.put("in", "abc");
  CheckedReader r(opened(fs, "in"));
  EXPECT_EQ(r.sizeOrZero(), 3u);
  fs.failCall(FsOp::size, "in", 2, dos::readFault);
  EXPECT_EQ(r.sizeOrZero(), 0u);
}

TEST(CheckedWriter, SmallWritesAreGatheredAndALongOneGoesOutWhole) {
  MemoryFileSystem fs;
  CheckedWriter w(created(fs, "out"), 4);
  EXPECT_TRUE(w.write("ab").ok());
  EXPECT_TRUE(w.write("0123456789").ok());
  EXPECT_TRUE(w.write("c").ok());
  EXPECT_TRUE(w.write("").ok());
  EXPECT_EQ(fs.calls(FsOp::write, "out"), 2);  // "ab" made way for the long run
  EXPECT_TRUE(w.close().ok());
  EXPECT_EQ(fs.get("out"), "ab0123456789c");
  EXPECT_EQ(fs.calls(FsOp::write, "out"), 3);
}

// In blocks of four: "ab" is gathered, "cdef" sends it out and goes out
// itself, "g" goes out at the close.
TEST(CheckedWriter, EachFailingCallHandsBackItsCodeWhereItsBytesGoOut) {
  struct Case {
    FsOp op;
    int call;
    int failingStep;      // 1: write "ab", 2: write "cdef", 3: write "g", 4: close
    std::string written;  // what the file holds
  };
  const Case cases[] = {
      {FsOp::write, 1, 2, ""},
      {FsOp::write, 2, 2, "ab"},
      {FsOp::write, 3, 4, "abcdef"},
      {FsOp::close, 1, 4, "abcdefg"},
  };
  for (const Case& c : cases) {
    MemoryFileSystem fs;
    CheckedWriter w(created(fs, "out"), 4);
    fs.failCall(c.op, "out", c.call, dos::writeFault);
    const IoResult steps[] = {w.write("ab"), w.write("cdef"), w.write("g"), w.close()};
    for (int i = 0; i < 4; ++i)
      EXPECT_EQ(steps[i].code, i + 1 < c.failingStep ? 0 : dos::writeFault) << c.call << " step " << i + 1;
    EXPECT_EQ(fs.get("out"), c.written) << c.call;
    EXPECT_EQ(w.failure().code, dos::writeFault);
    // Nothing reaches the host after the failure.
    const int writes = fs.calls(FsOp::write, "out");
    EXPECT_EQ(w.write(std::string(10, 'x')).code, dos::writeFault);
    EXPECT_EQ(w.flush().code, dos::writeFault);
    EXPECT_EQ(fs.calls(FsOp::write, "out"), writes);
  }
}

TEST(CheckedOpen, AMissingFileAndAFolderGiveTheirCodes) {
  MemoryFileSystem fs;
  fs.putDirectory("d");
  std::unique_ptr<File> file;
  EXPECT_EQ(openRead(fs, "missing", file).code, dos::fileNotFound);
  EXPECT_EQ(openRead(fs, "d", file).code, dos::accessDenied);
  EXPECT_EQ(create(fs, "d", file).code, dos::accessDenied);
  fs.failCall(FsOp::create, "new", 1, dos::pathNotFound);
  EXPECT_EQ(create(fs, "new", file).code, dos::pathNotFound);
  EXPECT_EQ(file, nullptr);
}

}  // namespace
}  // namespace platform
