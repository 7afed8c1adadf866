#include "replacer/table_line_reader.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/memory_file_system.hpp"
#include "platform/stop.hpp"

namespace replacer {
namespace {

// Every line up to the end, each kept to its first 5 bytes.
std::vector<std::string> linesOf(const std::string& bytes) {
  platform::MemoryFileSystem fs;
  fs.put("t", bytes);
  const auto file = platform::openReadOrStop(fs, "t", "t");
  TableLineReader reader(*file);
  std::vector<std::string> lines;
  while (!reader.atEnd()) {
    platform::ShortString<5> line;
    reader.readLine(line);
    lines.push_back(line.str());
  }
  return lines;
}

TEST(TableLineReader, SplitsLinesAsDosTextFiles) {
  struct Case {
    const char* name;
    std::string bytes;
    std::vector<std::string> lines;
  };
  const std::vector<Case> cases = {
      {"cr lf", "ab\r\ncd\r\n", {"ab", "cd"}},
      {"cr alone", "ab\rcd", {"ab", "cd"}},
      {"lf alone is a byte", "ab\ncd\r\n", {"ab\ncd"}},
      {"lf after lf", "a\r\n\nb", {"a", "\nb"}},
      {"empty lines", "a\r\r\n\r\nb", {"a", "", "", "b"}},
      {"byte 26 mid line",
       std::string("ab\x1a"
                   "cd\r\nef"),
       {"ab"}},
      {"byte 26 first",
       std::string("\x1a"
                   "ab\r\n"),
       {}},
      {"byte 26 after cr", std::string("a\r\x1a\nb"), {"a"}},
      {"long line cut, rest skipped", "abcdefgh\r\nxy", {"abcde", "xy"}},
      {"empty file", "", {}},
      {"trailing empty line", "a\r\n\r\n", {"a", ""}},
  };
  for (const Case& c : cases) EXPECT_EQ(linesOf(c.bytes), c.lines) << c.name;
}

TEST(TableLineReader, ALineReadAtTheEndIsEmpty) {
  platform::MemoryFileSystem fs;
  fs.put("t", "a");
  const auto file = platform::openReadOrStop(fs, "t", "t");
  TableLineReader reader(*file);
  platform::ShortString<10> line;
  reader.readLine(line);
  EXPECT_EQ(line.view(), "a");
  EXPECT_TRUE(reader.atEnd());
  reader.readLine(line);
  EXPECT_TRUE(line.empty());
}

// A failed read ends the file where it happened and is kept; nothing is
// read after it. The file is read in blocks of 4096 bytes, so the second
// read fails in the middle of the line that crosses it.
TEST(TableLineReader, AFailedReadEndsTheFileAndIsKept) {
  platform::MemoryFileSystem fs;
  fs.put("t", std::string(4090, 'a') + "\r\n" + std::string(10, 'b') + "\r\nc\r\n");
  fs.failCall(platform::FsOp::read, "t", 2, platform::dos::readFault);
  const auto file = platform::openReadOrStop(fs, "t", "t");
  TableLineReader reader(*file);
  platform::ShortString<255> line;
  reader.readLine(line);
  EXPECT_EQ(line.size(), 255U);
  EXPECT_EQ(reader.failure(), 0);
  EXPECT_FALSE(reader.atEnd());
  reader.readLine(line);
  EXPECT_EQ(line.view(), "bbbb");  // the bytes of the first block
  EXPECT_EQ(reader.failure(), 100);
  EXPECT_TRUE(reader.atEnd());
  reader.readLine(line);
  EXPECT_TRUE(line.empty());
  EXPECT_EQ(fs.calls(platform::FsOp::read, "t"), 2);
}

}  // namespace
}  // namespace replacer
