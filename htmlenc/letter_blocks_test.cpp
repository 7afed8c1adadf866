/*
 * Runs the whole conversion over in-memory files with a chosen block converter and compares the
 * output bytes and the console text. One test sets hand-made cases with known results at 64
 * successive offsets, for every way the machine offers. The other feeds seeded random text and
 * takes the last way in the list as the reference for those before it. Both also read the input in
 * small odd-sized pieces, so that letters are split between one feed and the next.
 */
#include "htmlenc/letter_blocks.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "htmlenc/encoder.hpp"
#include "platform/memory_console.hpp"
#include "platform/memory_file_system.hpp"

namespace htmlenc {
namespace {

struct Result {
  std::string out;
  std::string console;
};

// The whole conversion with the given block converter, the input read in
// pieces of readSize bytes.
Result convertWith(LetterBlockConverter blocks, const std::string& input, std::size_t readSize) {
  platform::MemoryFileSystem fs;
  platform::MemoryConsole console;
  fs.put("in", input);
  std::unique_ptr<platform::File> inFile;
  std::unique_ptr<platform::File> outFile;
  EXPECT_EQ(fs.openRead("in", inFile), 0);
  EXPECT_EQ(fs.create("out", outFile), 0);
  platform::BufferedReader in(std::move(inFile), "in", readSize);
  platform::BufferedWriter out(std::move(outFile), "out");
  Encoder encoder(out, console, blocks);
  // An empty chunk means the end of the file, so the loop needs no other test. A chunk may end
  // inside a sequence, and only finish() tells the encoder that no more bytes follow.
  for (std::string_view chunk = in.nextChunk(); !chunk.empty(); chunk = in.nextChunk()) encoder.feed(chunk);
  encoder.finish();
  // The writer still holds output in its buffer, so it has to be closed before the file's content
  // is fetched.
  out.close();
  return {fs.get("out"), console.output()};
}

std::string reportLine(std::size_t pos, unsigned byte, int n) {
  // The longest line here, with an n of 10, takes 30 characters and the terminating zero, so 40 is
  // enough.
  char line[40];
  std::snprintf(line, sizeof line, "pos,c,n=%08X %02X %d - !!!\r\n", static_cast<unsigned>(pos), byte, n);
  return line;
}

struct Mark {
  std::size_t offset;  // in the case's input
  unsigned byte;
  // What seqLength gives for the byte: 0 for a stray continuation byte, 2 for a cut-off lead, 10
  // for F0.
  int n;
};

// Each case stands inside a run of letters, after 0 to 63 ASCII bytes, so
// that it meets every place of a block, and the block before and after it.
TEST(HtmlencLetterBlocks, EdgesOfTheFastPathAtEveryPlaceInABlock) {
  struct Case {
    std::string name, input, out;
    std::vector<Mark> marks;
    // When set, nothing is put after the case: a following byte would be taken as the second byte
    // of a cut-off lead.
    bool endsInput = false;
  };
  // The expected bytes follow from taking any second byte by its low six bits. In D0 D0 B0 the
  // first pair gives 0x10 << 6 | 0x10 = 0x410, which is 80 in code page 866, and the B0 left over
  // is reported at offset 2. Likewise D0 41 gives 0x401, the letter F0.
  const std::vector<Case> cases = {
      {"first and last letters after each lead",
       "\xD0\x90\xD0\xBF\xD1\x80\xD1\x8F\xD0\x81\xD1\x91",
       "\x80\xAF\xE0\xEF\xF0\xF1",
       {}},
      {"just outside the letters",
       "\xD0\x80\xD0\x8F\xD1\x90\xD1\x92\xD1\xBF",
       "&#1024;&#1039;&#1104;&#1106;&#1151;",
       {}},
      {"a lead takes a lead as its second byte", "\xD0\xD0\xB0", "\x80$B0", {{2, 0xB0, 0}}},
      {"a lead takes the lead of yo", "\xD0\xD1\x91", "\x81$91", {{2, 0x91, 0}}},
      {"a lead takes an ASCII byte", "\xD0\x41", "\xF0", {}},
      {"a stray second byte after a letter", "\xD0\xB0\xB0", "\xA0$B0", {{2, 0xB0, 0}}},
      {"other two-byte leads", "\xCF\x80\xD2\x90", "&#960;&#1168;", {}},
      {"longer forms between letters",
       "\xD0\xB0\xE2\x80\x94\xD0\xB0\xF0\xD0\xB0",
       "\xA0-\xA0$F0\xA0",
       {{7, 0xF0, 10}}},
      {"a lead cut short by the end", "\xD0", "$D0", {{0, 0xD0, 2}}, true},
      {"a letter at the very end", "\xD1\x8F", "\xEF", {}, true},
  };
  // One run is 11 bytes, an odd length, so successive copies shift against the 16- and 32-byte
  // blocks and letters come to lie across block edges. Eight copies make 88 bytes, more than two
  // of the larger blocks.
  const std::string run = "\xD0\xB0\xD1\x8F\xD0\x81 \xD1\x91\xD0\x90";  // аяЁ ёА
  const std::string runOut = "\xA0\xEF\xF0 \xF1\x80";
  std::string before;
  std::string beforeOut;
  for (int i = 0; i < 8; ++i) {
    before += run;
    beforeOut += runOut;
  }
  const auto ways = letterBlockConverters();
  for (std::size_t way = 0; way < ways.size(); ++way) {
    for (const Case& c : cases) {
      for (std::size_t k = 0; k < 64; ++k) {
        const std::string lead(k, 'x');
        const std::string after = c.endsInput ? "" : before;
        const std::string afterOut = c.endsInput ? "" : beforeOut;
        std::string console;
        // Positions count input bytes, not output bytes: with k = 3 and an offset of 2 the report
        // says 3 + 88 + 2 = 93, printed as 0000005D.
        for (const Mark& m : c.marks) console += reportLine(k + before.size() + m.offset, m.byte, m.n);
        // A read of 33 bytes is one more than the larger block, which leaves a remainder after it;
        // 65536 takes the whole input at once.
        for (const std::size_t readSize : {std::size_t{33}, std::size_t{65536}}) {
          SCOPED_TRACE(c.name + ", after " + std::to_string(k) + " ASCII bytes, read " +
                       std::to_string(readSize) + ", way " + std::to_string(way));
          const Result r = convertWith(ways[way], lead + before + c.input + after, readSize);
          EXPECT_EQ(r.out, lead + beforeOut + c.out + afterOut);
          EXPECT_EQ(r.console, console);
        }
      }
    }
  }
}

// Every way against the plainest one (ASCII blocks, the rest byte by byte) on
// text made of letters, blanks and the bytes that stop the fast path.
TEST(HtmlencLetterBlocks, EveryWayConvertsAsTheByteByByteWay) {
  const std::vector<std::string> common = {"\xD0\xB0", "\xD1\x80", "\xD0\x81", "\xD1\x91", " ", "x"};
  // A lone lead swallows the first byte of whatever token follows, so joining tokens at random
  // also yields pairs that stand in neither list.
  const std::vector<std::string> rare = {"\xD0",     "\xD1",     "\xD0\x80",     "\xD1\x90", "\xD0\x8F",
                                         "\xD1\x92", "\x80",     "\xBF",         "\xC2\xA0", "\xE2",
                                         "\xF0",     "\xD0\x41", "\xE2\x80\x94", "\xD8\xA7", "\r\n"};
  // The list runs from the fastest way to the plainest, so the reference is its last entry.
  const LetterBlockConverter plain = letterBlockConverters().back();
  // The fixed seed makes a failing input number name the same text on the next run with the same
  // library.
  std::mt19937 random(866);
  for (int t = 0; t < 300; ++t) {
    std::string input;
    const int tokens = std::uniform_int_distribution<int>(1, 1500)(random);
    // The share is drawn once per input: near 0 the letters run on for many blocks, near 0.3 the
    // fast path is stopped every few tokens.
    const double rareShare = std::uniform_real_distribution<double>(0.0, 0.3)(random);
    for (int i = 0; i < tokens; ++i) {
      const auto& from = std::bernoulli_distribution(rareShare)(random) ? rare : common;
      input += from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(random)];
    }
    const std::size_t readSize = t % 3 == 0 ? 37 : 65536;
    const Result expected = convertWith(plain, input, readSize);
    const auto ways = letterBlockConverters();
    // Stops before the last way, which is the reference itself.
    for (std::size_t way = 0; way + 1 < ways.size(); ++way) {
      SCOPED_TRACE("input " + std::to_string(t) + ", way " + std::to_string(way));
      const Result r = convertWith(ways[way], input, readSize);
      // Compared as a bool, so a mismatch does not print two outputs of up to thousands of bytes.
      EXPECT_TRUE(r.out == expected.out);
      EXPECT_EQ(r.console, expected.console);
    }
  }
}

}  // namespace
}  // namespace htmlenc
