#include "gloss/text/strip_map.hpp"

#include <array>
#include <memory>

#include "platform/console.hpp"
#include "platform/env.hpp"
#include "platform/memory_file_system.hpp"
#include "platform/stop.hpp"
#include "replacer/replacement_engine.hpp"
#include "replacer/replacement_table.hpp"
#include "replacer/replacer_state.hpp"

namespace gloss {

namespace {

// The last line the table's loader wrote: the reason it stopped.
std::string lastLine(const std::string& console) {
  std::string text = console;
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  const std::size_t nl = text.find_last_of('\n');
  return nl == std::string::npos ? text : text.substr(nl + 1);
}

}  // namespace

StripMap::StripMap() {
  for (std::size_t b = 0; b < replacement_.size(); ++b)
    replacement_[b] = std::string(1, static_cast<char>(b));
}

bool StripMap::load(platform::FileSystem& fs, const std::string& path, std::string& error) {
  auto state = std::make_unique<replacer::ReplacerState>();
  platform::MemoryConsole quiet;
  platform::Env env{fs, quiet, platform::localNow, {}};
  try {
    replacer::loadReplacementTable(path, false, env, state->table);
  } catch (const platform::Stop& s) {
    error = s.ioFailure ? "cannot be read (DOS error " + std::to_string(s.exitCode) + ")"
                        : "not a replacement table: " + lastLine(quiet.output());
    return false;
  }
  std::array<bool, 256> isPattern{};
  for (int i = 0; i < state->table.pairCount; ++i) {
    const auto& pattern = state->table.pairs[static_cast<std::size_t>(i)].pattern;
    if (pattern.size() != 1) {
      error = "pair " + std::to_string(i + 1) + " has a pattern of other than one byte";
      return false;
    }
    isPattern[static_cast<unsigned char>(pattern[0])] = true;
  }
  state->trie.build(state->table);

  platform::MemoryFileSystem bytes;
  platform::Env byteEnv{bytes, quiet, platform::localNow, {}};
  for (std::size_t b = 0; b < replacement_.size(); ++b) {
    // A byte that is no pattern matches none and stays as it is; only the
    // others need a run of the engine, which is not cheap to start.
    if (!isPattern[b]) continue;
    bytes.put("in", std::string(1, static_cast<char>(b)));
    try {
      replacer::runReplacement(*state, "in", "out", byteEnv);
    } catch (const platform::Stop&) {
      error = "the replacement of byte " + std::to_string(b) + " failed";
      return false;
    }
    replacement_[b] = bytes.get("out");
  }
  return true;
}

}  // namespace gloss
