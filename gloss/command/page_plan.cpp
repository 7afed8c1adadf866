#include "gloss/command/page_plan.hpp"

namespace gloss {

namespace {

std::string baseName(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// text.txt -> text.html (text.tsv); a name without an extension gets one.
std::string pageNameFor(const std::string& path, OutputFormat format) {
  const std::string extension(extensionOf(format));
  const std::size_t slash = path.find_last_of('/');
  const std::size_t start = slash == std::string::npos ? 0 : slash + 1;
  const std::size_t dot = path.find_last_of('.');
  if (dot != std::string::npos && dot > start) return path.substr(0, dot) + extension;
  return path + extension;
}

// text.html -> text.vocab.tsv, in the page's folder.
std::string vocabNameFor(const std::string& page) {
  const std::size_t slash = page.find_last_of('/');
  const std::size_t start = slash == std::string::npos ? 0 : slash + 1;
  const std::size_t dot = page.find_last_of('.');
  return (dot != std::string::npos && dot > start ? page.substr(0, dot) : page) + ".vocab.tsv";
}

// The names of files whose folder is no place for a file beside them.
bool namesADescriptor(const std::string& path) {
  return path.rfind("/dev/", 0) == 0 || path.rfind("/proc/", 0) == 0;
}

bool samePage(platform::FileSystem& fs, const std::string& a, const std::string& b) {
  return a == b || platform::sameFile(fs, a, b);
}

// A file the job of p writes: its page, or its vocabulary.
struct Written {
  const char* what;
  std::string path;
};

std::vector<Written> writtenBy(const PlannedPage& p) {
  std::vector<Written> files;
  if (p.target.page != "-") files.push_back({"page", p.target.page});
  if (!p.target.vocab.empty()) files.push_back({"vocabulary", p.target.vocab});
  return files;
}

// Why the file f of p may not be written, or nothing. Its own page is
// among those it may not be (a vocabulary linked to its page).
std::string refusal(platform::FileSystem& fs, const std::vector<std::string>& dataPaths,
                    const std::vector<PlannedPage>& plan, std::size_t p, const Written& f) {
  const std::string named = std::string("the ") + f.what + " " + f.path;
  std::string refused;
  // The last input the file would replace is the one named.
  for (const PlannedPage& other : plan) {
    if (other.target.input != "-" && platform::sameFile(fs, f.path, other.target.input))
      refused = named + " would overwrite the input " + other.name + "; refused";
  }
  if (!refused.empty()) return refused;
  for (const std::string& d : dataPaths) {
    if (platform::sameFile(fs, f.path, d)) return named + " would overwrite the data file " + d + "; refused";
  }
  for (std::size_t k = 0; k <= p; ++k) {
    for (const Written& earlier : writtenBy(plan[k])) {
      if (k == p && (earlier.path == f.path || std::string_view(earlier.what) == f.what)) break;
      if (samePage(fs, earlier.path, f.path))
        return named + " is also the " + earlier.what + " of " + plan[k].name + "; refused";
    }
  }
  return {};
}

std::string refusal(platform::FileSystem& fs, const std::vector<std::string>& dataPaths,
                    const std::vector<PlannedPage>& plan, std::size_t p) {
  for (const Written& f : writtenBy(plan[p])) {
    if (std::string refused = refusal(fs, dataPaths, plan, p, f); !refused.empty()) return refused;
  }
  return {};
}

}  // namespace

bool planPages(const Options& o, const std::function<bool(const std::string&)>& isDirectory,
               std::vector<PlannedPage>& plan, std::string& error) {
  int stdinCount = 0;
  for (const std::string& in : o.inputs) stdinCount += in == "-" ? 1 : 0;
  if (stdinCount > 1) {
    error = "standard input (-) can be read only once";
    return false;
  }
  // A value that ends in a slash is a folder, made when it is missing.
  const bool outputIsFolder =
      !o.output.empty() && o.output != "-" && (o.output.back() == '/' || isDirectory(o.output));
  if (!o.output.empty() && !outputIsFolder && o.inputs.size() > 1) {
    error = "-o " + o.output + ": not a folder, and a page name needs a single input";
    return false;
  }
  for (const std::string& in : o.inputs) {
    PlannedPage p;
    p.name = in;
    p.target.input = in;
    p.target.title = in == "-" ? std::string("stdin") : baseName(in);
    if (outputIsFolder) {
      const std::string dir = o.output.back() == '/' ? o.output : o.output + "/";
      p.target.page = in == "-" ? "-" : dir + baseName(pageNameFor(in, o.format));
    } else if (!o.output.empty()) {
      p.target.page = o.output;
    } else {
      p.target.page = in == "-" ? "-" : pageNameFor(in, o.format);
    }
    if (o.vocab) {
      if (p.target.page == "-" || namesADescriptor(p.target.page)) {
        error =
            "--vocab writes NAME.vocab.tsv beside the page: not for a page on standard output, "
            "under /dev/ or under /proc/";
        return false;
      }
      p.target.vocab = vocabNameFor(p.target.page);
    }
    plan.push_back(p);
  }
  return true;
}

void refuseOverwrites(platform::FileSystem& fs, const std::vector<std::string>& dataPaths,
                      std::vector<PlannedPage>& plan) {
  for (std::size_t p = 0; p < plan.size(); ++p) plan[p].refused = refusal(fs, dataPaths, plan, p);
}

bool needsOutputFolder(const Options& o, const std::vector<PlannedPage>& plan) {
  if (o.output.empty() || o.output.back() != '/') return false;
  for (const PlannedPage& p : plan) {
    if (p.refused.empty() && p.target.page != "-") return true;
  }
  return false;
}

}  // namespace gloss
