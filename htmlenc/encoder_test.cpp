/*
 * Runs the encoder end to end over an in-memory file system and console, and compares both the
 * converted bytes and the console report. Short inputs are repeated with several read block sizes,
 * since neither result may depend on where a sequence is split. Long inputs check the position
 * count and the draining of the output buffer.
 */
#include "htmlenc/encoder.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/memory_console.hpp"
#include "platform/memory_file_system.hpp"

namespace htmlenc {
namespace {

struct Result {
  std::string out;
  std::string console;
};

// Runs the whole conversion, the input read in blocks of blockSize bytes.
Result convert(const std::string& input, std::size_t blockSize) {
  platform::MemoryFileSystem fs;
  platform::MemoryConsole console;
  fs.put("in", input);
  std::unique_ptr<platform::File> inFile;
  std::unique_ptr<platform::File> outFile;
  // EXPECT rather than ASSERT: gtest's fatal checks return without a value, which a function
  // returning Result cannot do.
  EXPECT_EQ(fs.openRead("in", inFile), 0);
  EXPECT_EQ(fs.create("out", outFile), 0);
  platform::BufferedReader in(std::move(inFile), "in", blockSize);
  platform::BufferedWriter out(std::move(outFile), "out");
  encode(in, out, console);
  // encode neither closes nor flushes the writer, so it is closed here before the file is read
  // back.
  out.close();
  return {fs.get("out"), console.output()};
}

// Size 1 splits every sequence at each of its bytes, so a three-byte one is completed over two
// further feeds; 65536 takes each of the short inputs whole.
const std::vector<std::size_t> blockSizes = {1, 2, 3, 5, 65536};

TEST(HtmlencEncoder, SequencesSplitAcrossBlocks) {
  struct Case {
    std::string name, input, out, console;
  };
  // In the case of a lead after a lead, D0 E2 decodes to U+0422, byte 0x92, and the 80 left over
  // is marked at position 2. The literal is broken before "b" because a hex escape would take that
  // letter as another digit.
  const std::vector<Case> cases = {
      {"two-byte letters", "\xD0\x90\xD1\x8F\xD0\x81\xD1\x91", "\x80\xEF\xF0\xF1", ""},
      {"three-byte punctuation",
       "a\xE2\x80\xA6"
       "b\xE2\x80\x94",
       "a...b-", ""},
      {"ASCII runs around a letter", "abcdefghij\xD0\x90klmnopqrstuvwxyz0123",
       "abcdefghij\x80klmnopqrstuvwxyz0123", ""},
      {"a lead takes the next lead as its second byte", "\xD0\xE2\x80", "\x92$80",
       "pos,c,n=00000002 80 0 - !!!\r\n"},
      {"four-byte form", "\xF0\x9F\x98\x80", "$F0$9F$98$80",
       "pos,c,n=00000000 F0 10 - !!!\r\npos,c,n=00000001 9F 0 - !!!\r\n"
       "pos,c,n=00000002 98 0 - !!!\r\npos,c,n=00000003 80 0 - !!!\r\n"},
      {"empty", "", "", ""},
  };
  for (const Case& c : cases) {
    for (const std::size_t block : blockSizes) {
      SCOPED_TRACE(c.name + ", block " + std::to_string(block));
      const Result r = convert(c.input, block);
      EXPECT_EQ(r.out, c.out);
      EXPECT_EQ(r.console, c.console);
    }
  }
}

// The end of the input cuts the last sequence short: its lead byte is marked
// and the bytes after it are converted again.
TEST(HtmlencEncoder, SequenceCutShortByTheEnd) {
  struct Case {
    std::string name, input, out, console;
  };
  // In the last case finish marks E2 at position 2 and feeds D0 again, which becomes pending in
  // its turn and is marked at 3 by the next round of the loop.
  const std::vector<Case> cases = {
      {"two-byte lead", "ab\xD0", "ab$D0", "pos,c,n=00000002 D0 2 - !!!\r\n"},
      {"three-byte lead", "x\xE2", "x$E2", "pos,c,n=00000001 E2 3 - !!!\r\n"},
      {"three-byte lead and one more byte", "\xE2\x80", "$E2$80",
       "pos,c,n=00000000 E2 3 - !!!\r\npos,c,n=00000001 80 0 - !!!\r\n"},
      {"the byte after it is ASCII", "\xE2\x41", "$E2A", "pos,c,n=00000000 E2 3 - !!!\r\n"},
      {"the byte after it is a lead, cut short too", "\xD0\x90\xE2\xD0", "\x80$E2$D0",
       "pos,c,n=00000002 E2 3 - !!!\r\npos,c,n=00000003 D0 2 - !!!\r\n"},
  };
  for (const Case& c : cases) {
    for (const std::size_t block : blockSizes) {
      SCOPED_TRACE(c.name + ", block " + std::to_string(block));
      const Result r = convert(c.input, block);
      EXPECT_EQ(r.out, c.out);
      EXPECT_EQ(r.console, c.console);
    }
  }
}

// The input is longer than either block size and than the encoder's own buffer, so the position
// has to carry over from one feed to the next. Positions start at 0, which makes the last byte's
// equal to the number of letters before it.
TEST(HtmlencEncoder, PositionsCountThroughEveryBlock) {
  // 70000 = 0x11170
  for (const std::size_t block : {std::size_t{4096}, std::size_t{65536}}) {
    const Result r = convert(std::string(70000, 'a') + "\x80", block);
    EXPECT_EQ(r.out, std::string(70000, 'a') + "$80");
    EXPECT_EQ(r.console, "pos,c,n=00011170 80 0 - !!!\r\n");
  }
}

TEST(HtmlencEncoder, OutputManyTimesLargerThanItsBuffers) {
  struct Case {
    std::string name, unit, unitOut;
  };
  // The no-break spaces grow from 80000 bytes to 240000, the references from 120000 to 320000. The
  // letters go the other way, from 80000 bytes to 40000.
  const std::vector<Case> cases = {
      {"no-break spaces", "\xC2\xA0", "&nbsp;"},
      {"eight-byte references", "\xEF\xBF\xBF", "&#65535;"},
      {"references after one ASCII byte", "z\xEF\xBF\xBF", "z&#65535;"},
      {"letters", "\xD1\x8F", "\xEF"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string input;
    std::string expected;
    for (int i = 0; i < 40000; ++i) {
      input += c.unit;
      expected += c.unitOut;
    }
    const Result r = convert(input, 65536);
    EXPECT_EQ(r.out.size(), expected.size());
    // Compared as a bool so that a failure does not print both long strings.
    EXPECT_TRUE(r.out == expected);
    EXPECT_EQ(r.console, "");
  }
}

}  // namespace
}  // namespace htmlenc
