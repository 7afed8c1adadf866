#include "gloss/text/strip_map.hpp"

#include <array>
#include <memory>

#include "replacer/byte_stream.hpp"
#include "replacer/replacement_engine.hpp"
#include "replacer/replacer_state.hpp"
#include "replacer/table_parser.hpp"

namespace gloss {

namespace {

// The map needs the pairs alone, not the lines the program shows.
class NoEcho final : public replacer::TableEcho {
 public:
  void line(std::string_view) override {}
};

// The last line of what the program would show for the problem: the reason
// it stops.
std::string lastLine(const replacer::TableProblem& problem) {
  std::string text;
  for (const std::string& line : replacer::problemLines(problem)) text += line + "\r\n";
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
  NoEcho echo;
  if (const replacer::TableProblem p = replacer::readReplacementTable(fs, path, false, echo, state->table)) {
    error = p.kind == replacer::TableProblem::Kind::unreadable
                ? "cannot be read (DOS error " + std::to_string(p.code) + ")"
                : "not a replacement table: " + lastLine(p);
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

  for (std::size_t b = 0; b < replacement_.size(); ++b) {
    // A byte that is no pattern matches none and stays as it is; only the
    // others need a run of the engine, which is not cheap to start.
    if (!isPattern[b]) continue;
    const char byte = static_cast<char>(b);
    replacer::StringSource in(std::string_view(&byte, 1));
    std::string out;
    replacer::StringSink sink(out);
    replacer::replaceBytes(*state, in, sink);
    replacement_[b] = std::move(out);
  }
  return true;
}

}  // namespace gloss
