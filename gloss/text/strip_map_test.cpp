#include "gloss/text/strip_map.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "gloss/data/test_data.hpp"
#include "platform/env.hpp"
#include "platform/memory_console.hpp"
#include "platform/memory_file_system.hpp"
#include "platform/stop.hpp"
#include "replacer/replacer.hpp"

namespace gloss {
namespace {

std::string shippedStripTable() { return testing::readExample("../replacer/tables/1256-strip.zam"); }

std::string stripped(const StripMap& map, std::string_view text) {
  std::string out;
  for (const char c : text) out.append(map.of(static_cast<unsigned char>(c)));
  return out;
}

// What the replacer program itself writes for text with the table.
std::string replacerOutput(const std::string& table, const std::string& text) {
  platform::MemoryFileSystem fs;
  fs.put("t.zam", table);
  fs.put("in", text);
  platform::MemoryConsole console;
  platform::Env env{fs, console, platform::localNow, "/bin/replacer"};
  EXPECT_EQ(replacer::run({"-nc", "t.zam", "in", "out"}, env, "log"), 0) << console.output();
  return fs.get("out");
}

TEST(StripMap, GivesTheBytesOfTheShippedJobOnTheExampleTextAndOnEveryByte) {
  platform::MemoryFileSystem fs;
  fs.put("strip.zam", shippedStripTable());
  StripMap map;
  std::string error;
  ASSERT_TRUE(map.load(fs, "strip.zam", error)) << error;

  std::string everyByte;
  for (int b = 0; b < 256; ++b) everyByte.push_back(static_cast<char>(b));
  everyByte += "\xC7\xF3\xE1\xDC\xDC\xF8\x85\xAB\xBB x";  // marks and tatweel inside a word, signs beside it
  for (const std::string& text : {testing::readExample("kindi_first_philosophy_ar.txt"), everyByte}) {
    const std::string expected = replacerOutput(shippedStripTable(), text);
    EXPECT_EQ(stripped(map, text), expected);
  }
  // The table does change the text: the marks go, the dashes become ASCII.
  EXPECT_EQ(map.of(0xF3), "");
  EXPECT_EQ(map.of(0x85), "...");
  EXPECT_EQ(map.of('a'), "a");
}

// Every byte a pattern, or in a replacement: no byte can stand between the
// replacements of one run, and each byte takes a run of its own.
TEST(StripMap, GivesTheReplacerProgramsBytesWhenEveryByteIsAPatternOrReplaced) {
  auto hex = [](int b) {
    char buf[4];
    std::snprintf(buf, sizeof buf, "$%02X", b);
    return std::string(buf);
  };
  std::string everyPattern = "ZAMENA h\r\n^$^\r\n";
  for (int b = 0; b < 256; ++b) everyPattern += hex(b) + "\r\n" + hex((b + 1) % 256) + hex(b) + "\r\n";
  // The letters A to Z patterns, whose replacements hold every other byte,
  // ten to a line (a line holds at most 38 characters as written).
  std::string everyReplaced = "ZAMENA h\r\n^$^\r\n";
  std::string others;
  for (int b = 0; b < 256; ++b)
    if (b < 'A' || b > 'Z') others += hex(b);
  for (int pattern = 'A'; pattern <= 'Z'; ++pattern) {
    const std::size_t from = static_cast<std::size_t>(pattern - 'A') * 30;
    everyReplaced += hex(pattern) + "\r\n" + (from < others.size() ? others.substr(from, 30) : "") + "\r\n";
  }
  std::string everyByte;
  for (int b = 0; b < 256; ++b) everyByte.push_back(static_cast<char>(b));
  for (const std::string& table : {everyPattern, everyReplaced}) {
    platform::MemoryFileSystem fs;
    fs.put("t.zam", table);
    StripMap map;
    std::string error;
    ASSERT_TRUE(map.load(fs, "t.zam", error)) << error;
    EXPECT_EQ(stripped(map, everyByte + "ABBA"), replacerOutput(table, everyByte + "ABBA"));
  }
}

TEST(StripMap, RefusesWhatItCannotRunByteByByte) {
  struct Case {
    const char* name;
    std::string table;
    const char* reason;
  };
  const Case cases[] = {
      {"two-byte pattern", "ZAMENA\r\n^$^\r\nab\r\nc\r\n", "pattern of other than one byte"},
      {"empty pattern", "ZAMENA\r\n^$^\r\n\r\nc\r\n", "pattern of other than one byte"},
      {"no header", "ZAMINA\r\n^$^\r\na\r\nb\r\n", "not a replacement table"},
  };
  for (const Case& c : cases) {
    platform::MemoryFileSystem fs;
    fs.put("t.zam", c.table);
    StripMap map;
    std::string error;
    EXPECT_FALSE(map.load(fs, "t.zam", error)) << c.name;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
  }
  platform::MemoryFileSystem empty;
  StripMap map;
  std::string error;
  EXPECT_FALSE(map.load(empty, "missing.zam", error));
  EXPECT_NE(error.find("cannot be read"), std::string::npos) << error;
}

// The reason is what is wrong with the table, in words, or the failure of
// the call that failed, mid-table too.
TEST(StripMap, TellsWhatIsWrongWithTheTableOrTheFailedCall) {
  struct Case {
    const char* name;
    std::string table;
    int failingRead;  // 0: none
    std::string error;
  };
  const std::string longTable = "ZAMENA\r\n" + std::string(5000, 'c') + "\r\n^$^\r\na\r\nb\r\n";
  const std::vector<Case> cases = {
      {"no header", "ZAMINA\r\n^$^\r\na\r\nb\r\n", 0,
       "not a replacement table: its first line is not ZAMENA"},
      {"no marker", "ZAMENA\r\nc\r\n", 0, "not a replacement table: no line ^$^ ends its head"},
      {"long pattern", "ZAMENA\r\n^$^\r\n" + std::string(39, 'q') + "\r\n\r\n", 0,
       "not a replacement table: a pattern or replacement of more than 38 bytes"},
      {"bad escape", "ZAMENA h\r\n^$^\r\n$0G\r\n\r\n", 0,
       "not a replacement table: a $ followed by a character that is no hexadecimal digit"},
      {"short escape", "ZAMENA h\r\n^$^\r\n$4\r\n\r\n", 0,
       "not a replacement table: a $ without two hexadecimal digits after it"},
      {"a read midway fails", longTable, 2, "cannot be read: read error"},
  };
  for (const Case& c : cases) {
    platform::MemoryFileSystem fs;
    fs.put("t.zam", c.table);
    if (c.failingRead != 0)
      fs.failCall(platform::FsOp::read, "t.zam", c.failingRead, platform::dos::readFault);
    StripMap map;
    std::string error;
    EXPECT_FALSE(map.load(fs, "t.zam", error)) << c.name;
    EXPECT_EQ(error, c.error) << c.name;
  }
}

}  // namespace
}  // namespace gloss
