#include "gloss/command/command.hpp"

#include "gloss/command/data_load.hpp"
#include "gloss/command/job_pool.hpp"
#include "gloss/command/messages.hpp"
#include "gloss/command/options.hpp"
#include "gloss/command/page_plan.hpp"
#include "gloss/data/translit_reader.hpp"
#include "gloss/page/html_text.hpp"
#include "gloss/text/windows1256.hpp"

namespace gloss {

namespace {

// A translation of a slovarh.txt-format dictionary is in the code page of
// the translator's page, read as Cyrillic from the transliteration or not.
GlossText glossTextFor(DictFormat format, bool translit) {
  if (format == DictFormat::readable) return [](std::string_view t) { return validUtf8(t); };
  if (translit) return [](std::string_view t) { return cyrillicFromTranslit(t); };
  return [](std::string_view t) { return utf8FromWindows1256(t); };
}

int usageError(Messages& messages, const std::string& error) {
  messages.err("gloss: " + error);
  messages.err("Try 'gloss --help' for more information.");
  return 2;
}

}  // namespace

int runCommand(const std::vector<std::string>& args, Host& host) {
  Messages messages(host);
  Options o;
  std::string error;
  if (!parseOptions(args, o, error)) return usageError(messages, error);
  if (o.help) {
    messages.out(std::string(usageText).substr(0, std::string(usageText).size() - 1));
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
  const DictFormat format = data.tables->format;
  const JobSettings settings{*data.tables,         data.strip,  glossTextFor(format, o.translitGlosses),
                             o.encoding,           o.keepMarks, o.debug,
                             wordLettersOf(format)};
  return runJobs(plan, settings, o.jobs, host, messages);
}

}  // namespace gloss
