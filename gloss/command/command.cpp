#include "gloss/command/command.hpp"

#include <cerrno>

#include "gloss/command/data_load.hpp"
#include "gloss/command/job_pool.hpp"
#include "gloss/command/messages.hpp"
#include "gloss/command/options.hpp"
#include "gloss/command/page_plan.hpp"
#include "gloss/data/translit_reader.hpp"
#include "gloss/page/html_text.hpp"
#include "gloss/text/windows1256.hpp"
#include "platform/checked_io.hpp"
#include "platform/failure_text.hpp"
#include "platform/stop.hpp"

namespace gloss {

namespace {

// A translation of a slovarh.txt-format dictionary is in the code page of
// the translator's page, read as Cyrillic from the transliteration or not.
GlossText glossTextFor(DictFormat format, bool translit) {
  // The reader of the readable format keeps no line that is not valid UTF-8.
  if (format == DictFormat::readable) return [](std::string_view t) { return std::string(t); };
  if (translit) return [](std::string_view t) { return cyrillicFromTranslit(t); };
  return [](std::string_view t) { return utf8FromWindows1256(t); };
}

// Makes the folder -o names when it is missing: the last folder of its path
// only. False, with the reason told, when there is no folder to write into.
bool makeOutputFolder(const std::string& output, Host& host, Messages& messages) {
  std::string path = output;
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  if (host.isDirectory(path)) return true;
  platform::IoResult r = platform::hostResult(host.fs.makeFolder(path));
  if (r.ok()) return true;
  // Only the last folder is made: a missing one is on the way to it.
  if (r.hostError == ENOENT) r.code = platform::dos::pathNotFound;
  messages.err("gloss: -o " + output + ": " +
               (r.hostError == EEXIST ? std::string("not a folder")
                                      : "cannot make the folder: " + platform::failureText(r)));
  return false;
}

int usageError(Messages& messages, const std::string& error) {
  messages.err("gloss: " + error);
  messages.err("Try 'gloss --help' for more information.");
  return 2;
}

int runWith(const std::vector<std::string>& args, Host& host, Messages& messages) {
  Options o;
  std::string error;
  if (!parseOptions(args, o, error)) return usageError(messages, error);
  if (o.help) {
    const std::string text = usageText;
    for (std::size_t at = 0, end = 0; at < text.size(); at = end + 1) {
      end = text.find('\n', at);
      messages.out(text.substr(at, end - at));
    }
    return 0;
  }
  if (o.version) {
    messages.out(std::string("gloss (") + GLOSS_PROJECT + ") " + GLOSS_VERSION);
    return 0;
  }
  std::vector<PlannedPage> plan;
  if (!planPages(o, host.isDirectory, plan, error)) {
    messages.err("gloss: " + error);
    return 2;
  }
  RunData data;
  if (!loadRunData(o, host, messages, data)) return 1;
  refuseOverwrites(host.fs, data.paths(), plan);
  if (needsOutputFolder(o, plan) && !makeOutputFolder(o.output, host, messages)) return 1;
  const DictFormat format = data.tables->format;
  const JobSettings settings{
      *data.tables, data.strip, glossTextFor(format, o.translitGlosses), o.encoding, o.keepMarks, o.debug,
      wordLettersOf(format), o.format, o.order,
      // No units without an expressions file, nor with the readings in
      // the rules' own order: that page is the rules' alone.
      data.expressionsFile.empty() || o.order == ReadingOrder::rules ? nullptr : &data.expressions,
      o.known.empty() ? nullptr : &data.known};
  return runJobs(plan, settings, o.jobs, host, messages);
}

}  // namespace

int runCommand(const std::vector<std::string>& args, Host& host) {
  Messages messages(host);
  const int code = runWith(args, host, messages);
  // A console that could not be told everything fails the run.
  return code == 0 && messages.failed() ? 1 : code;
}

}  // namespace gloss
