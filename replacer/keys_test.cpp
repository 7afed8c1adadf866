/*
 * Checks how the key argument is cut and searched, and how the program's directory is taken from
 * its path, with a MemoryConsole to catch the output.
 */
#include "replacer/keys.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/memory_console.hpp"
#include "platform/stop.hpp"

namespace replacer {
namespace {

TEST(KeyText, KeepsTheFirstTenCharacters) {
  EXPECT_EQ(keyText("-"), "-");
  EXPECT_EQ(keyText("-123456789o"), "-123456789");
  EXPECT_EQ(keyText(""), "");
  EXPECT_FALSE(hasKeyLetter(keyText("-123456789o"), 'o'));
  // Here 'o' is the tenth character and still counts; in the line above it is the eleventh and is
  // cut off.
  EXPECT_TRUE(hasKeyLetter(keyText("-12345678o"), 'o'));
  EXPECT_FALSE(hasKeyLetter(keyText("-HCO"), 'o'));
}

TEST(ProgName, GivesTheProgramsDirectoryWithItsTrailingSlash) {
  struct Case {
    std::string path;
    std::string dir;
  };
  const std::vector<Case> cases = {
      {"/usr/local/bin/replacer", "/usr/local/bin/"},
      {"/replacer", "/"},
      {"bin/x/replacer", "bin/x/"},
      {"/a/b/", "/a/b/"},
  };
  for (const Case& c : cases) {
    platform::MemoryConsole console;
    EXPECT_EQ(ProgName(c.path, console), c.dir);
    EXPECT_EQ(console.output(), "");
  }
}

TEST(ProgName, StopsOnAPathWithoutADirectory) {
  // Backslashes do not separate directories, so the DOS path stops the run too.
  for (const std::string path : {"replacer", "", "C:\\DOS\\REPL.EXE"}) {
    platform::MemoryConsole console;
    try {
      ProgName(path, console);
      ADD_FAILURE() << "no stop for " << path;
    } catch (const platform::Stop& s) {
      // The stop arrives as an exception with exit code 0, not marked as an I/O failure.
      EXPECT_EQ(s.exitCode, 0);
      EXPECT_FALSE(s.ioFailure);
    }
    EXPECT_EQ(console.output(), "ProgName: s=" + path + " - !!!\r\n");
  }
}

}  // namespace
}  // namespace replacer
