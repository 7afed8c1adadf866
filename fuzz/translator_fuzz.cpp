// Fuzz target of translator. The input is "flags arab0.r CUT arab1.r CUT
// slovarh.txt CUT pravila.txt CUT text", CUT being the line "--8<--". Every
// input is run twice, without and with debug mode, on a fresh state. Only the
// first few words of the text are kept: one word may cost its full budget of
// derived forms. Debug mode only adds lines to the page, so the two runs must
// print the same, write the same run log, and the plain page must be the
// debug page with some whole lines left out.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/env.hpp"
#include "platform/memory_console.hpp"
#include "platform/memory_file_system.hpp"
#include "translator/input_bytes.hpp"
#include "translator/run.hpp"

namespace {

constexpr std::string_view cut = "\n--8<--\n";
constexpr std::size_t maxWords = 3;
constexpr const char* header =
    "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1256\">\r\n"
    "<!-- font size=+3 face=\"Times New Roman\" -->\r\n<font size=+3>\r\n<pre>\r\n\r\n";

void check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "translator fuzz: %s\n", what);
    std::abort();
  }
}

// The text up to the end of its maxWords-th word.
std::string firstWords(std::string_view text) {
  std::size_t words = 0;
  bool inWord = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool w = translator::isWordByte(translator::mapInputByte(static_cast<unsigned char>(text[i])));
    if (inWord && !w && ++words == maxWords) return std::string(text.substr(0, i));
    inWord = w;
  }
  return std::string(text);
}

struct Outcome {
  int code = 0;
  std::string console;
  bool hasLog = false;
  std::string log;
  std::string page;
};

Outcome runOnce(const std::vector<std::string>& files, bool debug) {
  platform::MemoryFileSystem fs;
  platform::MemoryConsole console;  // no input: every wait ends at once
  const char* const names[] = {"arab0.r", "arab1.r", "slovarh.txt", "pravila.txt", "text.txt"};
  for (std::size_t i = 0; i < 5; ++i) fs.put(names[i], files[i]);
  platform::Env env{fs, console, platform::localNow, "/bin/translator"};
  std::vector<std::string> args = {"text.txt", "page.htm"};
  if (debug) args.emplace_back("/otlad");
  Outcome o;
  o.code = translator::run(args, env);
  o.console = console.output();
  o.hasLog = fs.has("protokol.txt");
  if (o.hasLog) o.log = fs.get("protokol.txt");
  check(fs.has("page.htm"), "no page");
  o.page = fs.get("page.htm");
  for (std::size_t i = 0; i < 5; ++i) check(fs.get(names[i]) == files[i], "an input file changed");
  return o;
}

std::vector<std::string_view> lines(std::string_view s) {
  std::vector<std::string_view> v;
  while (!s.empty()) {
    const std::size_t n = s.find('\n');
    const std::size_t len = n == std::string_view::npos ? s.size() : n + 1;
    v.push_back(s.substr(0, len));
    s.remove_prefix(len);
  }
  return v;
}

bool isSubsequence(const std::vector<std::string_view>& part, const std::vector<std::string_view>& whole) {
  std::size_t j = 0;
  for (const auto line : whole) {
    if (j < part.size() && part[j] == line) ++j;
  }
  return j == part.size();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view rest(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> files;
  for (int i = 0; i < 4; ++i) {
    const std::size_t at = rest.find(cut);
    if (at == std::string_view::npos) return -1;
    files.emplace_back(rest.substr(0, at));
    rest.remove_prefix(at + cut.size());
  }
  files.push_back(firstWords(rest));

  const Outcome plain = runOnce(files, false);
  const Outcome debug = runOnce(files, true);
  for (const Outcome* o : {&plain, &debug}) {
    check(o->code == 0, "a run over in-memory files ended with an I/O error");
    check(o->console.empty() || std::string_view(o->console).ends_with("\r\n"),
          "a console line without CR LF");
  }
  check(plain.console == debug.console, "debug mode changed standard output");
  check(plain.hasLog == debug.hasLog && plain.log == debug.log, "debug mode changed the run log");
  if (plain.hasLog) {
    check(std::string_view(plain.log).starts_with("Wsego slow, slow s perew., otno[.: "), "run log summary");
    check(std::string_view(plain.page).starts_with(header), "page header");
    check(isSubsequence(lines(plain.page), lines(debug.page)), "the plain page is not within the debug page");
  }
  return 0;
}
