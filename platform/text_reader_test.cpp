/*
 * Runs the line reader over files held in memory, comparing the lines it yields for various line
 * ends, end marks and lengths, and checking the Stop thrown when a read fails.
 */
#include "platform/text_reader.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "platform/memory_file_system.hpp"
#include "platform/stop.hpp"

namespace platform {
namespace {

std::vector<std::string> readAll(const std::string& bytes) {
  MemoryFileSystem fs;
  fs.put("f", bytes);
  TextReader r(openReadOrStop(fs, "f", "f"), "f");
  std::vector<std::string> lines;
  TextReader::Line line;
  // Asking atEnd before each line keeps an empty file from yielding a line, and "a\r\n" from
  // yielding a second, empty one.
  while (!r.atEnd()) {
    r.readLine(line);
    lines.push_back(line.str());
  }
  return lines;
}

TEST(TextReader, SplitsLinesAtCrAtLfAndAtCrLf) {
  struct Case {
    std::string bytes;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"", {}},
      {"a", {"a"}},
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\rb\nc", {"a", "b", "c"}},
      {"a\n\rb", {"a", "", "b"}},  // LF CR is two line ends
      {"\r\n\r\n", {"", ""}},
      {"a\r\r\nb", {"a", "", "b"}},
      {"x\ty \r\n", {"x\ty "}},  // nothing is trimmed
  };
  for (const auto& c : cases) EXPECT_EQ(readAll(c.bytes), c.lines) << c.bytes;
}

TEST(TextReader, AByte26WhereALineWouldBeginEndsTheFile) {
  // The literal is split because a hex escape takes in every hex digit that follows, and b is one.
  EXPECT_EQ(readAll("a\r\n\x1a"
                    "b\r\n"),
            std::vector<std::string>{"a"});
  EXPECT_EQ(readAll("\x1a"), std::vector<std::string>{});
  // Inside a line it is an ordinary byte.
  EXPECT_EQ(readAll("a\x1a"
                    "b\nc"),
            (std::vector<std::string>{"a\x1a"
                                      "b",
                                      "c"}));
}

TEST(TextReader, OnlyTheFirst255BytesOfALineCount) {
  const std::string longLine(300, 'q');
  // The last line is longer than the reader's 16384-byte buffer, so dropping its excess bytes has
  // to carry on across refills.
  const auto lines = readAll(longLine + "\r\nnext\r\n" + std::string(100000, 'z'));
  ASSERT_EQ(lines.size(), 3U);
  EXPECT_EQ(lines[0], std::string(255, 'q'));
  EXPECT_EQ(lines[1], "next");
  EXPECT_EQ(lines[2], std::string(255, 'z'));
}

TEST(TextReader, AFailedReadStopsWithCode100AndTheName) {
  MemoryFileSystem fs;
  fs.put("f", "abc");
  fs.failCall(FsOp::read, "f", 1, dos::readFault);
  // The file is opened as "f" but named differently here, which shows that the Stop carries the
  // name given to the reader, not the path.
  TextReader r(openReadOrStop(fs, "f", "slovarh.txt"), "slovarh.txt");
  // The reader is built outside the try block, so the expected Stop has to come from the
  // look-ahead in atEnd.
  try {
    (void)r.atEnd();
    FAIL() << "no stop";
  } catch (const Stop& s) {
    EXPECT_TRUE(s.ioFailure);
    EXPECT_EQ(s.exitCode, 100);
    EXPECT_EQ(s.fileName, "slovarh.txt");
  }
}

}  // namespace
}  // namespace platform
