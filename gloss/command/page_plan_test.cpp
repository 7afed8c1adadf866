/*
 * Checks the two planning steps apart from each other. The planPages tests answer its folder
 * question with a lambda, so they need no file system, and compare pages, titles and usage errors.
 * The refuseOverwrites test builds its plan by hand, which lets each entry collide in one chosen
 * way, and runs it on an in-memory file system with links.
 */
#include "gloss/command/page_plan.hpp"

#include <gtest/gtest.h>

#include "platform/memory_file_system.hpp"

namespace gloss {
namespace {

Options withInputs(std::vector<std::string> inputs, std::string output = "") {
  Options o;
  o.inputs = std::move(inputs);
  o.output = std::move(output);
  return o;
}

// Stands in for the disk. A value ending in a slash counts as a folder before this is asked, so it
// is plain "out" that depends on the answer.
const auto onlyOutIsAFolder = [](const std::string& path) { return path == "out" || path == "out/"; };

TEST(PagePlan, EachInputGetsItsPageAndTitle) {
  struct Case {
    Options options;
    std::vector<std::string> pages;
    std::vector<std::string> titles;
  };
  // In "dir.x/d" the last dot is at 3, before the name starts at 6, so it is no extension and
  // ".html" is appended. Standard input has no name to derive a page from: it stays "-" even with
  // an output folder, and gets a file only when the output names one.
  const Case cases[] = {
      {withInputs({"a.txt", "dir/b.md", "c", "dir.x/d", "-"}),
       {"a.html", "dir/b.html", "c.html", "dir.x/d.html", "-"},
       {"a.txt", "b.md", "c", "d", "stdin"}},
      {withInputs({"a.txt", "dir/b.md", "-"}, "out"),
       {"out/a.html", "out/b.html", "-"},
       {"a.txt", "b.md", "stdin"}},
      {withInputs({"dir/b.md"}, "out/"), {"out/b.html"}, {"b.md"}},
      {withInputs({"a.txt"}, "page.htm"), {"page.htm"}, {"a.txt"}},
      {withInputs({"-"}, "page.htm"), {"page.htm"}, {"stdin"}},
      {withInputs({"a.txt"}, "-"), {"-"}, {"a.txt"}},
  };
  for (const Case& c : cases) {
    std::vector<PlannedPage> plan;
    std::string error;
    ASSERT_TRUE(planPages(c.options, onlyOutIsAFolder, plan, error)) << error;
    // Fatal on a mismatch, because the loop below indexes the expected lists by the plan's size.
    ASSERT_EQ(plan.size(), c.pages.size());
    for (std::size_t i = 0; i < plan.size(); ++i) {
      EXPECT_EQ(plan[i].target.input, c.options.inputs[i]);
      EXPECT_EQ(plan[i].name, c.options.inputs[i]);
      EXPECT_EQ(plan[i].target.page, c.pages[i]);
      EXPECT_EQ(plan[i].target.title, c.titles[i]);
      EXPECT_EQ(plan[i].refused, "");
    }
  }
}

TEST(PagePlan, InputsThatDoNotGoWithTheOutputAreAUsageError) {
  struct Case {
    Options options;
    std::string error;
  };
  // The first case fails on the count of "-" inputs, before the output is looked at. In the last,
  // "-" as output is never a folder, so two inputs cannot share it.
  const Case cases[] = {
      {withInputs({"-", "a.txt", "-"}), "standard input (-) can be read only once"},
      {withInputs({"a.txt", "b.txt"}, "page.htm"),
       "-o page.htm: not a folder, and a page name needs a single input"},
      {withInputs({"a.txt", "b.txt"}, "-"), "-o -: not a folder, and a page name needs a single input"},
  };
  for (const Case& c : cases) {
    std::vector<PlannedPage> plan;
    std::string error;
    EXPECT_FALSE(planPages(c.options, onlyOutIsAFolder, plan, error));
    EXPECT_EQ(error, c.error);
  }
}

TEST(PagePlan, NoPageReplacesAnInputADataFileOrAnotherPage) {
  platform::MemoryFileSystem fs;
  // The page a.html already exists but is no input, so replacing it is allowed.
  for (const char* name : {"a.txt", "a.html", "b.txt", "data/slovarh.txt"}) fs.put(name, "x");
  // The links give a file a second name, so comparing paths as strings would miss these two
  // collisions.
  fs.link("a.txt", "link.html");
  fs.link("data/slovarh.txt", "data.html");
  std::vector<PlannedPage> plan;
  for (const auto& [input, page] : std::vector<std::pair<std::string, std::string>>{
           {"a.txt", "a.html"},     // free
           {"b.txt", "link.html"},  // another name of the input a.txt
           {"c.txt", "b.txt"},      // the input b.txt itself
           {"d.txt", "data.html"},  // another name of a data file
           {"e.txt", "a.html"},     // the page of a.txt
           {"f.txt", "e.html"},     // free, though its input is missing
           {"-", "-"}}) {           // standard output is never refused
    PlannedPage p;
    p.name = input;
    p.target = {input, page, input, ""};
    plan.push_back(p);
  }
  // No file data/arab0.r was put in the file system, so that entry must match nothing.
  refuseOverwrites(fs, {"data/arab0.r", "data/slovarh.txt"}, plan);
  EXPECT_EQ(plan[0].refused, "");
  EXPECT_EQ(plan[1].refused, "the page link.html would overwrite the input a.txt; refused");
  EXPECT_EQ(plan[2].refused, "the page b.txt would overwrite the input b.txt; refused");
  EXPECT_EQ(plan[3].refused, "the page data.html would overwrite the data file data/slovarh.txt; refused");
  // Pages are compared only with those planned earlier, so the first claimant, a.txt, keeps a.html
  // and e.txt is refused.
  EXPECT_EQ(plan[4].refused, "the page a.html is also the page of a.txt; refused");
  EXPECT_EQ(plan[5].refused, "");
  EXPECT_EQ(plan[6].refused, "");
}

}  // namespace
}  // namespace gloss
