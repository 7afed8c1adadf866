#include "gloss/data/analysis_tables.hpp"

#include <gtest/gtest.h>

#include <memory>

#include "gloss/data/data_folder.hpp"
#include "gloss/data/test_data.hpp"
#include "platform/memory_file_system.hpp"

namespace gloss {
namespace {

using platform::FsOp;

// The dictionary is chosen without being read, then read once, as a pipe
// can only be, and its format told from the bytes read: the readable source and the built slovarh.txt of the
// example give the same entries.
TEST(LoadTables, ReadsTheDictionaryOnceAndTellsItsFormatFromItsBytes) {
  struct Case {
    const char* file;
    DictFormat format;
  };
  std::vector<testing::Row> rows[2];
  int k = 0;
  for (const Case c :
       {Case{"slovarh-source.txt", DictFormat::readable}, Case{"slovarh.txt", DictFormat::translator}}) {
    SCOPED_TRACE(c.file);
    platform::MemoryFileSystem fs;
    for (const char* name : {"arab0.r", "arab1.r", "pravila.txt"})
      fs.put(std::string("data/") + name, testing::readExample(name));
    fs.put("dict.txt", testing::readExample(c.file));
    auto tables = std::make_unique<Tables>();
    const LoadReport report = loadTables(fs, chooseDataFiles(fs, "data", "dict.txt"), *tables);
    EXPECT_TRUE(report.ok());
    EXPECT_EQ(tables->format, c.format);
    EXPECT_EQ(fs.calls(FsOp::open, "dict.txt"), 1);
    rows[k++] = testing::rowsOf(tables->dictionary);
  }
  EXPECT_GT(rows[0].size(), 400u);
  EXPECT_EQ(rows[0], rows[1]);
}

}  // namespace
}  // namespace gloss
