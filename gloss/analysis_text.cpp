/*
 * Prepares text for analysis: tells whether bytes look like UTF-8, turns UTF-8 into windows-1256,
 * and applies a strip table by running the replacer wholly in memory.
 */
#include "gloss/analysis_text.hpp"

#include <memory>

#include "gloss/utf8.hpp"
#include "gloss/windows1256.hpp"
#include "platform/console.hpp"
#include "platform/env.hpp"
#include "platform/memory_file_system.hpp"
#include "platform/stop.hpp"
#include "replacer/replacement_engine.hpp"
#include "replacer/replacer_state.hpp"

namespace gloss {

bool looksLikeUtf8(std::string_view bytes) {
  EncodingSniffer sniffer;
  sniffer.feed(bytes);
  return sniffer.isUtf8(true);
}

std::string windows1256FromUtf8(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  char32_t last = 0;
  std::size_t lastAt = 0;
  Utf8Decoder decoder;
  const auto emit = [&](char32_t c, std::string_view) {
    // A sign that composes with the character before it replaces that character's bytes: if they
    // began at offset 4, out shrinks to 4 and the composed letter is written there. Clearing last
    // keeps a further sign from composing with the result.
    if (const char32_t pair = last == 0 ? 0 : composeWithSign(last, c); pair != 0) {
      out.resize(lastAt);
      appendWindows1256(pair, out);
      last = 0;
      return;
    }
    last = c;
    lastAt = out.size();
    appendWindows1256(c, out);
  };
  decoder.feed(utf8, emit);
  decoder.finish(emit);
  return out;
}

// Returns false with reason filled when the replacer stops; text is assigned only after a full
// run, so a stop leaves it as it was.
bool stripWithTable(platform::FileSystem& fs, const std::string& tablePath, std::string& text,
                    std::string& reason) {
  // The engine speaks to a console and moves files: here both are in memory,
  // the table alone comes from fs.
  platform::MemoryConsole console;
  auto state = std::make_unique<replacer::ReplacerState>();
  try {
    platform::Env tableEnv{fs, console, platform::localNow, {}};
    replacer::loadReplacementTable(tablePath, false, tableEnv, state->table);
    // The trie is built from the loaded table, so this comes after the load and before the run.
    state->trie.build(state->table);
    platform::MemoryFileSystem files;
    files.put("in", text);
    platform::Env runEnv{files, console, platform::localNow, {}};
    replacer::runReplacement(*state, "in", "out", runEnv);
    text = files.get("out");
    return true;
  } catch (const platform::Stop& stop) {
    reason = stop.ioFailure
                 ? tablePath + ": the strip table cannot be read (code " + std::to_string(stop.exitCode) + ")"
                 : tablePath + ": the strip table does not load: " + console.output();
    while (!reason.empty() && (reason.back() == '\n' || reason.back() == '\r')) reason.pop_back();
    return false;
  }
}

}  // namespace gloss
