#include "gloss/data/load_report.hpp"

#include <gtest/gtest.h>

#include <string>

namespace gloss {
namespace {

// A file of a great many problems (a binary file read as data) keeps its
// first ones and counts the rest, and what it counts still decides whether
// the data loads; a report appended to another keeps the same.
TEST(LoadReport, PastItsFirstProblemsAFileCountsTheRest) {
  const int many = LoadReport::keptPerFile + 500;
  struct Case {
    const char* what;
    Problem first, last;  // the kind of the problems before the last, and of the last
    bool ok;
  };
  const Case cases[] = {
      {"errors", Problem::damaged, Problem::damaged, false},
      {"warnings", Problem::collision, Problem::collision, true},
      {"warnings and, past those kept, an error", Problem::collision, Problem::invalidUtf8, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LoadReport part;
    part.add(Problem::empty, "other.txt", 0, "a warning of another file");
    for (int line = 1; line <= many; ++line)
      part.add(line == many ? c.last : c.first, "binary.txt", line, "reason");
    for (const LoadReport& r : {part, [&] {
                                  LoadReport whole;
                                  whole.append(part);
                                  return whole;
                                }()}) {
      ASSERT_EQ(r.diagnostics.size(), static_cast<std::size_t>(LoadReport::keptPerFile) + 1);
      EXPECT_EQ(r.diagnostics.back().line, LoadReport::keptPerFile);
      EXPECT_EQ(r.problemsOf("binary.txt"), many);
      EXPECT_EQ(r.problemsOf("other.txt"), 1);
      EXPECT_EQ(r.count(c.first) + (c.first == c.last ? 0 : r.count(c.last)), many);
      EXPECT_EQ(r.ok(), c.ok);
      ASSERT_EQ(r.files.size(), 2u);
      EXPECT_EQ(r.files[1].file, "binary.txt");
      EXPECT_EQ(r.files[1].leftOut, 500);
    }
  }
}

}  // namespace
}  // namespace gloss
