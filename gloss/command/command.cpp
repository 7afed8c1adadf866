#include "gloss/command/command.hpp"

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "gloss/command/job.hpp"
#include "gloss/command/options.hpp"
#include "gloss/data/data_folder.hpp"
#include "gloss/data/translit_reader.hpp"
#include "gloss/page/html_text.hpp"

namespace gloss {

namespace {

constexpr std::size_t shownLoadWarnings = 20;

// Whole lines to a standard stream; jobs in threads never mix their lines.
class Messages {
 public:
  explicit Messages(Host& host)
      : out_(host.stream(platform::Stream::output)), err_(host.stream(platform::Stream::error)) {}

  void out(const std::string& line) { put(*out_, line); }
  void err(const std::string& line) { put(*err_, line); }
  void errRaw(const std::string& text) {
    const std::lock_guard<std::mutex> lock(mutex_);
    (void)err_->write(text.data(), text.size());
  }

 private:
  void put(platform::File& f, const std::string& line) {
    const std::string text = line + "\n";
    const std::lock_guard<std::mutex> lock(mutex_);
    // A console that cannot be written leaves nothing to tell it to.
    (void)f.write(text.data(), text.size());
  }

  std::unique_ptr<platform::File> out_;
  std::unique_ptr<platform::File> err_;
  std::mutex mutex_;
};

std::string baseName(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// text.txt -> text.html; a name without an extension gets one.
std::string pageNameFor(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  const std::size_t start = slash == std::string::npos ? 0 : slash + 1;
  const std::size_t dot = path.find_last_of('.');
  if (dot != std::string::npos && dot > start) return path.substr(0, dot) + ".html";
  return path + ".html";
}

std::string share(std::int64_t part, std::int64_t whole) {
  if (whole <= 0) return "0";
  const std::int64_t tenths = (part * 2000 + whole) / (2 * whole);
  return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
}

GlossText glossTextFor(DictFormat format, bool translit) {
  if (format == DictFormat::translator && translit) {
    return [](std::string_view t) { return cyrillicFromTranslit(t); };
  }
  return [](std::string_view t) { return validUtf8(t); };
}

struct Planned {
  JobTarget target;
  std::string name;     // the input as the messages name it
  std::string refused;  // why no job runs for it
};

bool samePage(platform::FileSystem& fs, const std::string& a, const std::string& b) {
  return a == b || platform::sameFile(fs, a, b);
}

// A slot for each file's result, handed from the job to the printing in
// the order of the files.
struct Slot {
  JobResult result;
  bool done = false;
};

}  // namespace

int runCommand(const std::vector<std::string>& args, Host& host) {
  Messages messages(host);
  Options o;
  std::string error;
  if (!parseOptions(args, o, error)) {
    messages.err("gloss: " + error);
    messages.err("Try 'gloss --help' for more information.");
    return 2;
  }
  if (o.help) {
    messages.out(std::string(usageText).substr(0, std::string(usageText).size() - 1));
    return 0;
  }
  if (o.version) {
    messages.out(std::string("gloss (") + GLOSS_PROJECT + ") " + GLOSS_VERSION);
    return 0;
  }

  int stdinCount = 0;
  for (const std::string& in : o.inputs) stdinCount += in == "-" ? 1 : 0;
  if (stdinCount > 1) {
    messages.err("gloss: standard input (-) can be read only once");
    return 2;
  }
  const bool outputIsFolder = !o.output.empty() && o.output != "-" && host.isDirectory(o.output);
  if (!o.output.empty() && !outputIsFolder && o.inputs.size() > 1) {
    messages.err("gloss: -o " + o.output + ": not a folder, and a page name needs a single input");
    return 2;
  }

  std::vector<Planned> plan;
  for (const std::string& in : o.inputs) {
    Planned p;
    p.name = in;
    p.target.input = in;
    p.target.title = in == "-" ? std::string("stdin") : baseName(in);
    if (outputIsFolder) {
      const std::string dir = o.output.back() == '/' ? o.output : o.output + "/";
      p.target.page = in == "-" ? "-" : dir + baseName(pageNameFor(in));
    } else if (!o.output.empty()) {
      p.target.page = o.output;
    } else {
      p.target.page = in == "-" ? "-" : pageNameFor(in);
    }
    plan.push_back(p);
  }
  bool pageToStdout = false;
  for (const Planned& p : plan) pageToStdout = pageToStdout || p.target.page == "-";
  auto figures = [&](const std::string& line) { pageToStdout ? messages.err(line) : messages.out(line); };

  // The data, loaded once for every job.
  const std::string dataDir = o.dataDir.empty() ? installedDataDir(host.ownPath) : o.dataDir;
  const DataFiles files = chooseDataFiles(host.fs, dataDir, o.dictionary);
  auto tables = std::make_unique<Tables>();
  const LoadReport load = loadTables(host.fs, files, *tables);
  std::size_t warnings = 0;
  for (const Diagnostic& d : load.diagnostics) {
    if (d.isWarning() && ++warnings > shownLoadWarnings) continue;
    messages.err("gloss: " + d.text());
  }
  if (warnings > shownLoadWarnings)
    messages.err("gloss: " + std::to_string(warnings - shownLoadWarnings) + " more warnings like these");
  StripMap strip;
  if (load.ok() && !o.keepMarks) {
    const std::string stripPath = files.dir + stripTableName;
    if (!strip.load(host.fs, stripPath, error)) {
      messages.err("gloss: " + stripPath + ": " + error);
      return 1;
    }
  }
  if (!load.ok()) {
    messages.err("gloss: the data in " + files.dir + " does not load; no file translated");
    return 1;
  }

  // No page may replace a file the run reads, nor another page of the run.
  const std::vector<std::string> dataPaths = {files.dir + "arab0.r", files.dir + "arab1.r",
                                              files.dir + "pravila.txt", files.dictionary,
                                              files.dir + stripTableName};
  for (std::size_t i = 0; i < plan.size(); ++i) {
    Planned& p = plan[i];
    if (p.target.page == "-") continue;
    for (const Planned& other : plan) {
      if (other.target.input != "-" && platform::sameFile(host.fs, p.target.page, other.target.input))
        p.refused = "the page " + p.target.page + " would overwrite the input " + other.name + "; refused";
    }
    for (const std::string& d : dataPaths) {
      if (p.refused.empty() && platform::sameFile(host.fs, p.target.page, d))
        p.refused = "the page " + p.target.page + " would overwrite the data file " + d + "; refused";
    }
    for (std::size_t k = 0; k < i && p.refused.empty(); ++k) {
      if (plan[k].target.page != "-" && samePage(host.fs, plan[k].target.page, p.target.page))
        p.refused = "the page " + p.target.page + " is also the page of " + plan[k].name + "; refused";
    }
  }

  const JobSettings settings{*tables,    strip,       glossTextFor(tables->format, o.translitGlosses),
                             o.encoding, o.keepMarks, o.debug};
  std::vector<Slot> slots(plan.size());
  std::mutex mutex;
  std::condition_variable doneChanged;
  std::atomic<std::size_t> next{0};
  const int jobs = std::min<int>(o.jobs, static_cast<int>(plan.size()));
  const bool showProgress = host.errorIsTerminal && jobs == 1;

  auto work = [&] {
    for (std::size_t i = next++; i < plan.size(); i = next++) {
      JobResult r;
      if (!plan[i].refused.empty()) {
        r.error = plan[i].refused;
      } else {
        int shown = -1;
        const std::string& name = plan[i].name;
        Progress progress;
        if (showProgress) {
          progress = [&](std::uint64_t done, std::uint64_t size) {
            if (size == 0) return;
            const int pc = static_cast<int>(done * 100 / size);
            if (pc == shown) return;
            shown = pc;
            messages.errRaw("\r" + name + ": " + std::to_string(pc) + "%");
          };
        }
        r = runJob(host, settings, plan[i].target, progress);
        if (shown >= 0) messages.errRaw("\r\033[K");
      }
      const std::lock_guard<std::mutex> lock(mutex);
      slots[i].result = std::move(r);
      slots[i].done = true;
      doneChanged.notify_all();
    }
  };
  std::vector<std::thread> threads;
  if (jobs > 1) {
    for (int t = 0; t < jobs; ++t) threads.emplace_back(work);
  } else {
    work();
  }

  int exitCode = 0;
  for (std::size_t i = 0; i < plan.size(); ++i) {
    JobResult r;
    {
      std::unique_lock<std::mutex> lock(mutex);
      doneChanged.wait(lock, [&] { return slots[i].done; });
      r = std::move(slots[i].result);
    }
    const std::string& name = plan[i].name;
    for (const std::string& w : r.warnings) messages.err("gloss: " + name + ": warning: " + w);
    if (!r.ok) {
      messages.err("gloss: " + name + ": " + r.error);
      exitCode = 1;
      continue;
    }
    figures(name + ": " + std::to_string(r.words) + " words, " + std::to_string(r.translated) +
            " translated (" + share(r.translated, r.words) + "%)");
  }
  for (std::thread& t : threads) t.join();
  return exitCode;
}

}  // namespace gloss
