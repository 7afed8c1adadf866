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

bool samePage(platform::FileSystem& fs, const std::string& a, const std::string& b) {
  return a == b || platform::sameFile(fs, a, b);
}

// Why the page of p may not be written, or nothing.
std::string refusal(platform::FileSystem& fs, const std::vector<std::string>& dataPaths,
                    const std::vector<PlannedPage>& plan, std::size_t p) {
  const std::string& page = plan[p].target.page;
  std::string refused;
  // The last input the page would replace is the one named.
  for (const PlannedPage& other : plan) {
    if (other.target.input != "-" && platform::sameFile(fs, page, other.target.input))
      refused = "the page " + page + " would overwrite the input " + other.name + "; refused";
  }
  if (!refused.empty()) return refused;
  for (const std::string& d : dataPaths) {
    if (platform::sameFile(fs, page, d))
      return "the page " + page + " would overwrite the data file " + d + "; refused";
  }
  for (std::size_t k = 0; k < p; ++k) {
    if (plan[k].target.page != "-" && samePage(fs, plan[k].target.page, page))
      return "the page " + page + " is also the page of " + plan[k].name + "; refused";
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
    plan.push_back(p);
  }
  return true;
}

void refuseOverwrites(platform::FileSystem& fs, const std::vector<std::string>& dataPaths,
                      std::vector<PlannedPage>& plan) {
  for (std::size_t p = 0; p < plan.size(); ++p) {
    if (plan[p].target.page != "-") plan[p].refused = refusal(fs, dataPaths, plan, p);
  }
}

bool needsOutputFolder(const Options& o, const std::vector<PlannedPage>& plan) {
  if (o.output.empty() || o.output.back() != '/') return false;
  for (const PlannedPage& p : plan) {
    if (p.refused.empty() && p.target.page != "-") return true;
  }
  return false;
}

}  // namespace gloss
