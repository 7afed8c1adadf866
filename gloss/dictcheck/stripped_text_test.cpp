/*
 * Holds stripWithTable to the behaviour of the replacer program. One test runs both on the same
 * table and text and compares the bytes; the other gives tables that fail to load and compares the
 * whole reason. Files live in a memory file system, which can also be told to fail a chosen call,
 * so I/O errors are tested without a disk.
 */
#include "gloss/dictcheck/stripped_text.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "gloss/data/test_data.hpp"
#include "platform/memory_console.hpp"
#include "platform/memory_file_system.hpp"
#include "platform/stop.hpp"
#include "replacer/replacer.hpp"

namespace gloss {
namespace {

// What the replacer program itself writes for text with the table.
std::string replacerOutput(const std::string& table, const std::string& text) {
  // A run that fails is reported with the console's output, but as an EXPECT it does not stop the
  // caller.
  platform::MemoryFileSystem fs;
  fs.put("t.zam", table);
  fs.put("in", text);
  platform::MemoryConsole console;
  platform::Env env{fs, console, platform::localNow, "/bin/replacer"};
  EXPECT_EQ(replacer::run({"-nc", "t.zam", "in", "out"}, env, "log"), 0) << console.output();
  return fs.get("out");
}

TEST(StripWithTable, GivesTheBytesOfTheReplacerProgram) {
  const std::string shipped = testing::readExample("../replacer/tables/1256-strip.zam");
  // Patterns longer than a byte and a text longer than a block, too.
  const std::string recoding = "ZAMENA\r\n^$^\r\nab\r\nX\r\nXc\r\n\r\n\xF3\r\n\r\n";
  // A turn adds 13 bytes, so the loop ends at 20007. With the second table, ab in abc gives way to
  // X and leaves Xc, itself a pattern there, so a difference in rescanning would show.
  std::string long_text;
  while (long_text.size() < 20000) long_text += "abc \xC7\xF3\xE1 abd\r\n";
  // Two tables by three texts, the empty one included, make six comparisons.
  for (const std::string& table : {shipped, recoding}) {
    for (const std::string& text :
         {testing::readExample("kindi_first_philosophy_ar.txt"), long_text, std::string()}) {
      platform::MemoryFileSystem fs;
      fs.put("strip.zam", table);
      std::string stripped = text;
      std::string reason;
      // Without a loaded table the text would be unstripped and the comparison pointless, so the
      // test stops here.
      ASSERT_TRUE(stripWithTable(fs, "strip.zam", stripped, reason)) << reason;
      EXPECT_EQ(stripped, replacerOutput(table, text));
    }
  }
}

// The reason quotes what the replacer program shows for the table up to its
// stop, each line ended by CR LF but the last; an I/O failure gives its code.
TEST(StripWithTable, QuotesTheProgramsLinesForATableThatDoesNotLoad) {
  struct Case {
    const char* name;
    std::string table;
    // The file operation to fail on its first call for the table; nullopt leaves the file system
    // working, so that the table's content is at fault.
    std::optional<platform::FsOp> failing;
    std::string reason;
  };
  // One character over the 38 that the expected message names as the limit; the message quotes the
  // first 38.
  const std::string line39(39, 'q');
  const std::vector<Case> cases = {
      {"no marker", "ZAMENA\r\nc\r\n", std::nullopt,
       "s.zam: the strip table does not load: ZAMENA\r\nc\r\nOts. ^$^ !!!"},
      {"long pattern", "ZAMENA h\r\n^$^\r\n" + line39 + "\r\n\r\n", std::nullopt,
       "s.zam: the strip table does not load: ZAMENA h\r\n^$^\r\nSlishk. dlinn. stroka:\r\n" + line39 +
           "\r\nVlazit:\r\n" + line39.substr(0, 38) +
           "\r\nMaks. dlina=38; esli treb. >, nado peretranslir.!!!"},
      {"bad escape", "ZAMENA h\r\n^$^\r\n$0G\r\n\r\n", std::nullopt,
       "s.zam: the strip table does not load: ZAMENA h\r\n^$^\r\nhexval: c=G 4 7 !!!"},
      {"unreadable", "ZAMENA\r\n^$^\r\na\r\nb\r\n", platform::FsOp::read,
       "s.zam: the strip table cannot be read (code 100)"},
      {"not closed", "ZAMENA\r\n^$^\r\na\r\nb\r\n", platform::FsOp::close,
       "s.zam: the strip table cannot be read (code 100)"},
  };
  for (const Case& c : cases) {
    platform::MemoryFileSystem fs;
    fs.put("s.zam", c.table);
    // The close case is given the read fault as well, which is why both I/O cases expect code 100.
    if (c.failing) fs.failCall(*c.failing, "s.zam", 1, platform::dos::readFault);
    std::string text = "a text";
    std::string reason;
    EXPECT_FALSE(stripWithTable(fs, "s.zam", text, reason)) << c.name;
    EXPECT_EQ(reason, c.reason) << c.name;
    // A failed load must leave the caller's text untouched.
    EXPECT_EQ(text, "a text") << c.name;
  }
  // Nothing is put in this file system, so a missing table gives its code 2 with no failure
  // arranged.
  platform::MemoryFileSystem none;
  std::string text;
  std::string reason;
  EXPECT_FALSE(stripWithTable(none, "gone.zam", text, reason));
  EXPECT_EQ(reason, "gone.zam: the strip table cannot be read (code 2)");
}

}  // namespace
}  // namespace gloss
