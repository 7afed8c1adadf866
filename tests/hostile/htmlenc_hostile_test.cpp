// htmlenc on hostile inputs, end to end: 10 MB of stray continuation bytes,
// of sequences that swallow the next lead or are cut short, lines of 100000
// bytes, NUL and byte 26, and file names with blanks, a leading "-" and
// bytes that are not ASCII.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/harness/sandbox.hpp"
#include "tests/hostile/hostile.hpp"

namespace {

using hostile::bigSize;
using hostile::hex;
using hostile::repeat;

std::string reportLine(std::size_t pos, unsigned byte, int n) {
  return "pos,c,n=" + hex(static_cast<std::uint32_t>(pos), 8) + " " + hex(byte, 2) + " " + std::to_string(n) +
         " - !!!\r\n";
}

struct Row {
  const char* what;
  std::string input;
  std::string output;
  std::string console;
};

std::vector<Row> rows() {
  std::vector<Row> r;
  {
    Row row{"stray continuation bytes only", std::string(bigSize, '\x80'), repeat("$80", bigSize), {}};
    row.console.reserve(29 * bigSize);
    for (std::size_t i = 0; i < bigSize; ++i) row.console += reportLine(i, 0x80, 0);
    r.push_back(std::move(row));
  }
  {
    // E2 80 E2 is one sequence (U+2022); the 80 after it cannot start one;
    // the last E2 80 is cut short by the end.
    const std::size_t cycles = bigSize / 4;
    Row row{"three-byte leads that swallow the next lead", repeat("\xE2\x80", 2 * cycles + 1), {}, {}};
    for (std::size_t i = 0; i < cycles; ++i) {
      row.output += "&#8226;$80";
      row.console += reportLine(4 * i + 3, 0x80, 0);
    }
    row.output += "$E2$80";
    row.console += reportLine(4 * cycles, 0xE2, 3) + reportLine(4 * cycles + 1, 0x80, 0);
    r.push_back(std::move(row));
  }
  {
    // Three E2 make U+28A2; the two at the end are each cut short.
    const std::size_t triples = bigSize / 3;
    Row row{"three-byte leads only", std::string(3 * triples + 2, '\xE2'),
            repeat("&#10402;", triples) + "$E2$E2",
            reportLine(3 * triples, 0xE2, 3) + reportLine(3 * triples + 1, 0xE2, 3)};
    r.push_back(std::move(row));
  }
  {
    const std::size_t lines = bigSize / 100002;
    Row row{"lines of 100000 bytes",
            repeat(repeat("\xD0\x96", 50000) + "\r\n", lines),
            repeat(std::string(50000, '\x86') + "\r\n", lines),
            {}};
    r.push_back(std::move(row));
  }
  r.push_back({"NUL and byte 26",
               std::string("\x1a\0a\x1a\xD0\x90\0\r\n\x1a", 10),
               std::string("\x1a\0a\x1a\x80\0\r\n\x1a", 9),
               {}});
  return r;
}

TEST(HtmlencHostile, HugeAndOddInputsGiveTheDocumentedResult) {
  for (const Row& row : rows()) {
    SCOPED_TRACE(row.what);
    harness::Sandbox sb;
    sb.write("in.txt", row.input);
    const harness::RunResult r = sb.run(PROGRAM_PATH, {"in.txt", "out.htm"});
    ASSERT_FALSE(r.timedOut);
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_TRUE(r.out == row.console)
        << "standard output differs (" << r.out.size() << " bytes, expected " << row.console.size() << ")";
    EXPECT_TRUE(sb.read("out.htm") == row.output) << "output differs";
  }
}

TEST(HtmlencHostile, OddFileNames) {
  const std::vector<std::vector<std::string>> names = {
      {"in put.txt", "out put.htm"},
      {"-in.txt", "-out.htm"},
      {"\xE9t\xE9 \xFF.txt", "\xD0\x9C\xD0\xB8\xD1\x80.htm"},
  };
  for (const auto& pair : names) {
    SCOPED_TRACE(pair[0]);
    harness::Sandbox sb;
    sb.write(pair[0], "\xD0\x9C\xD0\xB8\xD1\x80!");
    const harness::RunResult r = sb.run(PROGRAM_PATH, pair);
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(sb.read(pair[1]), "\x8C\xA8\xE0!");
  }
}

}  // namespace
