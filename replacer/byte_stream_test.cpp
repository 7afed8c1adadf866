#include "replacer/byte_stream.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace replacer {
namespace {

// A string is handed out as a file of its bytes would be: in blocks of
// ioBlockSize, the last one shorter, each preceded by readBefore and
// followed by readPast bytes that may be read, also where the string itself
// starts right at the block or ends right after it.
TEST(StringSource, HandsOutBlocksOfTheBytesWithRoomToReadAroundThem) {
  struct Case {
    std::size_t size;
    std::vector<std::size_t> blocks;
  };
  const std::vector<Case> cases = {
      {0, {}},
      {1, {1}},
      {6000, {6000}},
      {6127, {6000, 127}},
      {6128, {6000, 128}},
      {6129, {6000, 129}},
      {12128, {6000, 6000, 128}},
      {13000, {6000, 6000, 1000}},
  };
  for (const Case& c : cases) {
    std::string bytes(c.size, ' ');
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>('a' + i % 23);
    StringSource in(bytes);
    std::string got;
    std::vector<std::size_t> blocks;
    while (!in.atEnd()) {
      const std::string_view block = in.nextBytes();
      blocks.push_back(block.size());
      got.append(block);
      // A block handed out of the string itself has the room in it.
      const std::less<const char*> before;
      if (!before(block.data(), bytes.data()) && before(block.data(), bytes.data() + bytes.size())) {
        EXPECT_GE(block.data() - bytes.data(), static_cast<std::ptrdiff_t>(ByteSource::readBefore)) << c.size;
        EXPECT_GE(bytes.data() + bytes.size() - (block.data() + block.size()),
                  static_cast<std::ptrdiff_t>(ByteSource::readPast))
            << c.size;
      }
    }
    EXPECT_EQ(blocks, c.blocks) << c.size;
    EXPECT_EQ(got, bytes) << c.size;
  }
}

TEST(StringSink, AppendsEveryPiece) {
  std::string out = "old ";
  StringSink sink(out);
  sink.write("ab", 2);
  sink.write("", 0);
  sink.write("cde", 3);
  EXPECT_EQ(out, "old abcde");
}

}  // namespace
}  // namespace replacer
