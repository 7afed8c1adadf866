#include "gloss/page/page_buffer.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/memory_file_system.hpp"

namespace gloss {
namespace {

// Pieces longer than the block, plain and escaped, between short ones: the
// file gets every byte in order, and the block keeps its size.
TEST(PageBuffer, PiecesLongerThanTheBlockGoOutWithoutGrowingIt) {
  const std::string plain(1000, 'p');
  const std::string markup = std::string(300, '<') + "&" + std::string(300, 'a');
  const std::string escaped = [&] {
    std::string e;
    for (const char c : markup)
      e += c == '<' ? std::string("&lt;") : c == '&' ? std::string("&amp;") : std::string(1, c);
    return e;
  }();
  platform::MemoryFileSystem fs;
  std::unique_ptr<platform::File> file;
  ASSERT_EQ(fs.create("page.html", file), 0);
  platform::CheckedWriter out(std::move(file), 16);
  {
    PageBuffer buf(out, 64);
    buf.append("<p>");
    buf.append(plain);
    buf.append('!');
    buf.appendEscaped(markup);
    buf.append(std::string(64, 'q'));  // exactly a block
    buf.appendEscaped("<");
    buf.flush();
    EXPECT_EQ(buf.capacity(), 64u);
  }
  ASSERT_TRUE(out.close().ok());
  EXPECT_EQ(fs.get("page.html"), "<p>" + plain + "!" + escaped + std::string(64, 'q') + "&lt;");
}

}  // namespace
}  // namespace gloss
