#include "gloss/command/job_pool.hpp"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace gloss {

namespace {

// A share in per cent with one decimal, rounded half up from the integers.
std::string share(std::int64_t part, std::int64_t whole) {
  if (whole <= 0) return "0";
  const std::int64_t tenths = (part * 2000 + whole) / (2 * whole);
  return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
}

// The jobs run on threads of their own; the outcomes wait in a ring of
// slots until they are told, and a job takes a file only when its slot is
// free, so however many files there are, the outcomes held stay as many as
// the slots.
class JobPool {
 public:
  JobPool(const std::vector<PlannedPage>& plan, const JobSettings& settings, Host& host, Messages& messages,
          bool showProgress, std::size_t slots)
      : plan_(plan),
        settings_(settings),
        host_(host),
        messages_(messages),
        showProgress_(showProgress),
        slots_(slots) {}

  // Takes the next file not yet taken until none is left; for each thread.
  void work();
  // The outcome of the i-th file, once its job is done; files are taken in order.
  JobResult take(std::size_t i);
  // Runs the job of the i-th file here, for a run of one job at a time.
  JobResult runHere(std::size_t i) { return runOne(plan_[i]); }

 private:
  JobResult runOne(const PlannedPage& p);

  // A file's outcome, handed from its job to the telling.
  struct Slot {
    JobResult result;
    bool done = false;
  };

  const std::vector<PlannedPage>& plan_;
  const JobSettings& settings_;
  Host& host_;
  Messages& messages_;
  bool showProgress_;
  std::vector<Slot> slots_;  // the i-th file's in slots_[i % slots_.size()]
  std::mutex mutex_;
  std::condition_variable doneChanged_;
  std::condition_variable toldChanged_;
  std::size_t next_ = 0;  // the first file not yet taken
  std::size_t told_ = 0;  // the first file whose outcome is not yet taken
};

void JobPool::work() {
  for (;;) {
    std::size_t i = 0;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      toldChanged_.wait(lock, [&] { return next_ >= plan_.size() || next_ < told_ + slots_.size(); });
      if (next_ >= plan_.size()) return;
      i = next_++;
    }
    JobResult r = runOne(plan_[i]);
    const std::lock_guard<std::mutex> lock(mutex_);
    Slot& slot = slots_[i % slots_.size()];
    slot.result = std::move(r);
    slot.done = true;
    doneChanged_.notify_all();
  }
}

JobResult JobPool::take(std::size_t i) {
  std::unique_lock<std::mutex> lock(mutex_);
  Slot& slot = slots_[i % slots_.size()];
  doneChanged_.wait(lock, [&] { return slot.done; });
  slot.done = false;
  JobResult r = std::move(slot.result);
  slot.result = JobResult();
  told_ = i + 1;
  toldChanged_.notify_all();
  return r;
}

JobResult JobPool::runOne(const PlannedPage& p) {
  if (!p.refused.empty()) {
    JobResult r;
    r.error = p.refused;
    return r;
  }
  int shown = -1;
  Progress progress;
  if (showProgress_) {
    progress = [&](std::uint64_t done, std::uint64_t size) {
      if (size == 0) return;
      const int pc = static_cast<int>(done * 100 / size);
      if (pc == shown) return;
      shown = pc;
      std::string line(1, '\r');
      line.append(shownInMessages(p.name)).append(": ").append(std::to_string(pc)).append("%");
      messages_.errRaw(line);
    };
  }
  JobResult r = runJob(host_, settings_, p.target, progress);
  if (shown >= 0) messages_.errRaw("\r\033[K");
  return r;
}

}  // namespace

int runJobs(const std::vector<PlannedPage>& plan, const JobSettings& settings, int jobs, Host& host,
            Messages& messages) {
  jobs = std::min<int>(jobs, static_cast<int>(plan.size()));
  // Room for the outcomes of two files a job, so a job seldom waits for the telling.
  JobPool pool(plan, settings, host, messages, host.errorIsTerminal && jobs == 1,
               2 * static_cast<std::size_t>(std::max(jobs, 1)));
  std::vector<std::thread> threads;
  if (jobs > 1) {
    for (int t = 0; t < jobs; ++t) threads.emplace_back([&pool] { pool.work(); });
  }
  // The figures go to standard error when a page takes standard output.
  const bool pageToStdout =
      std::any_of(plan.begin(), plan.end(), [](const PlannedPage& p) { return p.target.page == "-"; });
  int exitCode = 0;
  for (std::size_t i = 0; i < plan.size(); ++i) {
    const JobResult r = jobs > 1 ? pool.take(i) : pool.runHere(i);
    const std::string& name = plan[i].name;
    for (const std::string& w : r.warnings) messages.err("gloss: " + name + ": warning: " + w);
    if (!r.ok) {
      messages.err("gloss: " + name + ": " + r.error);
      exitCode = 1;
      continue;
    }
    const std::string figures = name + ": " + std::to_string(r.words) + " words, " +
                                std::to_string(r.translated) + " translated (" +
                                share(r.translated, r.words) + "%)";
    if (pageToStdout) {
      messages.err(figures);
    } else {
      messages.out(figures);
    }
  }
  for (std::thread& t : threads) t.join();
  return exitCode;
}

}  // namespace gloss
