#include "gloss/dictcheck/stripped_text.hpp"

#include <memory>

#include "gloss/text/text_decoder.hpp"
#include "gloss/text/utf8.hpp"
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
  // The text as gloss itself reads it, so that a check measures what a page shows.
  struct Analysed final : CharSink {
    std::string bytes;
    void take(std::string_view, std::string_view analysed) override { bytes.append(analysed); }
    void takeWindows1256(std::string_view run) override { bytes.append(run); }
  } sink;
  sink.bytes.reserve(utf8.size());
  TextDecoder decoder(Encoding::utf8, sink);
  decoder.feed(utf8);
  decoder.finish();
  return std::move(sink.bytes);
}

bool stripWithTable(platform::FileSystem& fs, const std::string& tablePath, std::string& text,
                    std::string& reason) {
  // The engine speaks to a console and moves files: here both are in memory,
  // the table alone comes from fs.
  platform::MemoryConsole console;
  auto state = std::make_unique<replacer::ReplacerState>();
  try {
    platform::Env tableEnv{fs, console, platform::localNow, {}};
    replacer::loadReplacementTable(tablePath, false, tableEnv, state->table);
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
