// Fuzz target of replacer. The input is "key LF table CUT text", CUT being
// the line "--8<--": an arbitrary key and table file are loaded, and the text
// is run through them. Where the table loads, the output and the statistics
// are checked against the replacement done the slow, obvious way.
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
#include "platform/stop.hpp"
#include "replacer/replacement_table.hpp"
#include "replacer/replacer.hpp"
#include "replacer/table_load.hpp"

namespace {

// The line feed before the dashes belongs to the separator, so the table arrives without its last
// LF, and an empty table still needs an empty line after the key.
constexpr std::string_view cut = "\n--8<--\n";
constexpr const char* logPath = "/d/share/usr/s/protokol.txt";

void check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "replacer fuzz: %s\n", what);
    std::abort();
  }
}

// The replacement as the window is described: append, search every pair in
// order at the end, replace the first match, let the front go.
std::string slowReplacement(const replacer::ReplacementTable& table, std::string_view text,
                            std::vector<std::uint64_t>& hits) {
  std::string out;
  std::string window;
  // Starts the counts over, one per pair, whatever the caller's vector held.
  hits.assign(static_cast<std::size_t>(table.pairCount), 0);
  for (const char c : text) {
    window += c;
    for (int k = 0; k < table.pairCount; ++k) {
      const auto& pair = table.pairs[static_cast<std::size_t>(k)];
      const std::string_view pattern = pair.pattern.view();
      // The window also holds text put in by earlier replacements, so that text can match again:
      // with ab to c and cd to e, the text abd gives c, then cd, then e.
      if (pattern.size() <= window.size() && std::string_view(window).ends_with(pattern)) {
        window.resize(window.size() - pattern.size());
        window += pair.replacement.view();
        ++hits[static_cast<std::size_t>(k)];
        // One replacement at most per character read; what was just put in is searched again only
        // after the next character arrives.
        break;
      }
    }
    // Trimming comes after the search and leaves at most maxPairLength - 1 bytes, so with the next
    // character a pattern of maxPairLength bytes still fits. It loops because a replacement may
    // lengthen the window by several bytes.
    while (window.size() >= replacer::maxPairLength) {
      out += window[0];
      window.erase(0, 1);
    }
  }
  return out + window;
}

// One line per pair in table order, unused pairs included. Pattern ab with 3 hits gives ab, eight
// spaces, a slash, five spaces and 3.
std::string statisticsOf(const replacer::ReplacementTable& table, const std::vector<std::uint64_t>& hits) {
  std::string s;
  for (int k = 0; k < table.pairCount; ++k) {
    std::string shown(table.pairs[static_cast<std::size_t>(k)].pattern.view().substr(0, 10));
    for (char& c : shown) {
      // Without the cast, bytes from 0x80 up would be negative where char is signed, and would
      // turn into dots too.
      if (static_cast<unsigned char>(c) < 32) c = '.';
    }
    shown.resize(10, ' ');
    std::string n = std::to_string(hits[static_cast<std::size_t>(k)]);
    // A count of more than five digits is kept whole and widens its line.
    if (n.size() < 5) n.insert(0, 5 - n.size(), ' ');
    s += shown + "/ " + n + "\r\n";
  }
  return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view all(reinterpret_cast<const char*>(data), size);
  const std::size_t keyEnd = all.find('\n');
  // Returning -1 tells libFuzzer to keep the input out of the corpus.
  if (keyEnd == std::string_view::npos || keyEnd > 40) return -1;
  const std::string key(all.substr(0, keyEnd));
  const std::string_view rest = all.substr(keyEnd + 1);
  const std::size_t at = rest.find(cut);
  // Without a separator at is npos: all the rest becomes the table and the text is empty.
  const std::string table(rest.substr(0, at));
  const std::string text(at == std::string_view::npos ? std::string_view() : rest.substr(at + cut.size()));

  platform::MemoryFileSystem fs;
  platform::MemoryConsole console;
  // Both places the table may be looked for hold it.
  fs.put("t.zam", table);
  fs.put("/prog/t.zam", table);
  fs.put("in.txt", text, {77, 88});
  // The old log ends in the byte 0x1A; the expected log below has it gone once a line is appended.
  fs.put(logPath, "old line\r\n\x1a");
  // A fixed clock makes the logged date and time predictable.
  platform::Env env{fs, console, [] { return platform::DateTime{2024, 3, 9, 7, 5}; }, "/prog/replacer"};
  const int code = replacer::run({key, "t.zam", "in.txt", "out.txt"}, env, logPath);
  check(code == 0, "a run over in-memory files ended with an I/O error");
  check(fs.get("in.txt") == text, "the input changed");
  check(fs.get("t.zam") == table, "the table changed");

  // An n anywhere in the key leaves the log untouched, while h and o count only among the first
  // ten characters. The check stands before the early returns, so it also holds for a bad key or a
  // table that does not load.
  const std::string logged = key.find('n') != std::string::npos ? std::string("old line\r\n\x1a")
                                                                : "old line\r\n2024, 3, 9,  7: 5 / zamena " +
                                                                      key + " t.zam in.txt out.txt  \r\n";
  check(fs.get(logPath) == logged, "run log");

  // The table loaded on its own, as the run should have loaded it.
  platform::MemoryFileSystem fs2;
  platform::MemoryConsole console2;
  fs2.put("t.zam", table);
  platform::Env env2{fs2, console2, platform::localNow, "/prog/replacer"};
  auto loaded = std::make_unique<replacer::ReplacementTable>();
  const std::string_view keyText = std::string_view(key).substr(0, 10);
  bool loads = true;
  try {
    replacer::loadReplacementTable("t.zam", keyText.find('h') != std::string_view::npos, env2, *loaded);
  } catch (const platform::Stop&) {
    loads = false;
  }

  // The key is judged before the table: with a bad key only this message is expected, even if the
  // table would not load either.
  if (keyText.empty() || keyText[0] != '-') {
    check(console.output() == "1-j param. ne nach. s '-'.\r\n", "a bad key went unnoticed");
    check(!fs.has("out.txt"), "an output after a bad key");
    return 0;
  }
  if (!loads) {
    check(console.output() == console2.output(), "the run's table messages differ from a load's");
    check(!fs.has("out.txt"), "an output without the table loaded");
    return 0;
  }
  std::vector<std::uint64_t> hits;
  const std::string expected = slowReplacement(*loaded, text, hits);
  check(fs.get("out.txt") == expected, "output differs from the slow replacement");
  check(fs.timeOf("out.txt") == platform::FileTime{77, 88}, "time stamp not carried over");
  const bool stats = keyText.find('o') != std::string_view::npos;
  // The table's own messages come first, then the waiting line, then the statistics if the key
  // asks for them.
  check(console.output() ==
            console2.output() + "Please wait...\r\n" + (stats ? statisticsOf(*loaded, hits) : std::string()),
        "standard output differs");
  return 0;
}
