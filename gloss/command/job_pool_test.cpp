#include "gloss/command/job_pool.hpp"

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "gloss/data/test_data.hpp"
#include "platform/memory_file_system.hpp"

namespace gloss {
namespace {

// The memory file system behind one lock, so the jobs of -j may share it,
// with the order of two kinds of event: an input opened, and a line of
// figures told on standard output ("<stdout>").
class SharedFileSystem final : public platform::FileSystem {
 public:
  int openRead(const std::string& path, std::unique_ptr<platform::File>& file) override {
    const std::lock_guard<std::mutex> lock(mutex);
    if (path.ends_with(".txt")) events.push_back(path);
    return wrap(fs.openRead(path, file), path, file);
  }
  int create(const std::string& path, std::unique_ptr<platform::File>& file) override {
    const std::lock_guard<std::mutex> lock(mutex);
    return wrap(fs.create(path, file), path, file);
  }
  int openAppend(const std::string& path, std::unique_ptr<platform::File>& file) override {
    const std::lock_guard<std::mutex> lock(mutex);
    return wrap(fs.openAppend(path, file), path, file);
  }
  bool identify(const std::string& path, platform::FileId& id) override {
    const std::lock_guard<std::mutex> lock(mutex);
    return fs.identify(path, id);
  }
  int createNew(const std::string& path, std::unique_ptr<platform::File>& file) override {
    const std::lock_guard<std::mutex> lock(mutex);
    return wrap(fs.createNew(path, file), path, file);
  }
  int renameFile(const std::string& from, const std::string& to) override {
    const std::lock_guard<std::mutex> lock(mutex);
    return fs.renameFile(from, to);
  }
  int removeFile(const std::string& path) override {
    const std::lock_guard<std::mutex> lock(mutex);
    return fs.removeFile(path);
  }
  int makeFolder(const std::string& path) override {
    const std::lock_guard<std::mutex> lock(mutex);
    return fs.makeFolder(path);
  }
  int kindOf(const std::string& path, platform::FileKind& kind, std::string& target) override {
    const std::lock_guard<std::mutex> lock(mutex);
    return fs.kindOf(path, kind, target);
  }

  platform::MemoryFileSystem fs;
  std::mutex mutex;
  std::vector<std::string> events;  // the inputs opened and "told" for each line of figures

 private:
  class LockedFile final : public platform::File {
   public:
    LockedFile(std::unique_ptr<platform::File> inner, SharedFileSystem& shared, bool console)
        : inner_(std::move(inner)), shared_(shared), console_(console) {}
    int read(char* buf, std::size_t n, std::size_t& got) override {
      const std::lock_guard<std::mutex> lock(shared_.mutex);
      return inner_->read(buf, n, got);
    }
    int write(const char* buf, std::size_t n) override {
      const std::lock_guard<std::mutex> lock(shared_.mutex);
      if (console_) shared_.events.emplace_back("told");
      return inner_->write(buf, n);
    }
    int size(std::uint64_t& bytes) override {
      const std::lock_guard<std::mutex> lock(shared_.mutex);
      return inner_->size(bytes);
    }
    int getTime(platform::FileTime& t) override {
      const std::lock_guard<std::mutex> lock(shared_.mutex);
      return inner_->getTime(t);
    }
    int setTime(const platform::FileTime& t) override {
      const std::lock_guard<std::mutex> lock(shared_.mutex);
      return inner_->setTime(t);
    }
    int close() override {
      const std::lock_guard<std::mutex> lock(shared_.mutex);
      return inner_->close();
    }

   private:
    std::unique_ptr<platform::File> inner_;
    SharedFileSystem& shared_;
    bool console_;
  };

  int wrap(int rc, const std::string& path, std::unique_ptr<platform::File>& file) {
    if (rc == 0) file = std::make_unique<LockedFile>(std::move(file), *this, path == "<stdout>");
    return rc;
  }
};

// The k-th text's file, or its page with ".html".
std::string nameOf(int k, const char* extension = ".txt") {
  std::string name = "t";
  name += std::to_string(k);
  name += extension;
  return name;
}

// A long text first and many short ones after it: while one job is on the
// long text, the others run ahead of the telling, but never further than
// the pool keeps outcomes for (two files a job), whatever the number of
// files; every line still comes, in the order of the files.
TEST(JobPool, JobsRunAheadOfTheTellingByABoundedNumberOfFiles) {
  SharedFileSystem shared;
  for (const char* name : {"arab0.r", "arab1.r", "pravila.txt", "slovarh.txt"})
    shared.fs.put(std::string("data/") + name, testing::readExample(name));
  auto tables = std::make_unique<Tables>();
  ASSERT_TRUE(loadTables(shared.fs, {"data/", "data/slovarh.txt"}, *tables).ok());
  const StripMap strip;
  const JobSettings settings{
      *tables, strip, [](std::string_view t) { return std::string(t); }, Encoding::windows1256, true, false};
  std::string longText;
  while (longText.size() < std::size_t{2} << 20)
    longText += testing::readExample("kindi_first_philosophy_ar.txt");
  const int files = 40;
  for (const int jobs : {1, 2, 4}) {
    shared.events.clear();
    std::vector<PlannedPage> plan;
    for (int k = 0; k < files; ++k) {
      const std::string name = nameOf(k);
      shared.fs.put(name, k == 0 ? longText : std::string("\xDF\xCA\xC8"));
      plan.push_back({{name, nameOf(k, ".html"), name, ""}, name, ""});
    }
    Host host{shared,
              [&shared](platform::Stream s) {
                std::unique_ptr<platform::File> f;
                EXPECT_EQ(shared.create(s == platform::Stream::output ? "<stdout>" : "<stderr>", f), 0);
                return f;
              },
              [](const std::string&) { return false; }, false, ""};
    Messages messages(host);
    EXPECT_EQ(runJobs(plan, settings, jobs, host, messages), 0);

    int told = 0;
    int opened = 0;
    for (const std::string& e : shared.events) {
      if (e == "told") {
        ++told;
        continue;
      }
      const int k = std::stoi(e.substr(1));
      // The outcome of file k - 2 * jobs is taken, its line perhaps still on its way.
      EXPECT_GE(told, k - 2 * jobs) << "-j " << jobs << ": " << e << " opened with " << told << " told";
      ++opened;
    }
    EXPECT_EQ(opened, files);
    EXPECT_EQ(told, files);
    const std::string out = shared.fs.get("<stdout>");
    std::size_t at = 0;
    for (int k = 0; k < files; ++k) {
      const std::string line = nameOf(k, ".txt: ");
      EXPECT_EQ(out.compare(at, line.size(), line), 0) << "-j " << jobs << ", line " << k;
      at = out.find('\n', at) + 1;
    }
    EXPECT_EQ(at, out.size());
  }
}

}  // namespace
}  // namespace gloss
