#include "gloss/text/strip_map.hpp"

#include <array>
#include <memory>
#include <vector>

#include "platform/checked_io.hpp"
#include "platform/failure_text.hpp"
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

// Why the table does not load, in words.
std::string problemText(const replacer::TableProblem& p) {
  using Kind = replacer::TableProblem::Kind;
  switch (p.kind) {
    case Kind::unreadable:
      return "cannot be read: " + platform::failureText(platform::hostResult(p.code));
    case Kind::noHeader:
      return "not a replacement table: its first line is not ZAMENA";
    case Kind::noMarker:
      return "not a replacement table: no line ^$^ ends its head";
    case Kind::full:
      return "not a replacement table: more than " + std::to_string(replacer::maxPairs) + " pairs";
    case Kind::longLine:
      return "not a replacement table: a pattern or replacement of more than " +
             std::to_string(replacer::maxPairLength) + " bytes";
    case Kind::badEscape:
      return p.escape.kind == replacer::HexFault::Kind::noDigits
                 ? std::string("not a replacement table: a $ without two hexadecimal digits after it")
                 : std::string(
                       "not a replacement table: a $ followed by a character that is no hexadecimal digit");
    case Kind::none:
      break;
  }
  return {};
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
    error = problemText(p);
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

  // The engine, not cheap to start, runs once over every pattern byte, each
  // followed by a separator: a byte that is no pattern, so stays as it is,
  // and is in no replacement, so its places in the output cut it into the
  // replacement of each. A table without such a byte takes a run a byte.
  std::array<bool, 256> inReplacement{};
  for (int i = 0; i < state->table.pairCount; ++i) {
    for (const char c : state->table.pairs[static_cast<std::size_t>(i)].replacement.view())
      inReplacement[static_cast<unsigned char>(c)] = true;
  }
  std::size_t separator = 0;
  while (separator < 256 && (isPattern[separator] || inReplacement[separator])) ++separator;
  std::string patterns;
  for (std::size_t b = 0; b < 256; ++b) {
    if (!isPattern[b]) continue;
    patterns.push_back(static_cast<char>(b));
    if (separator < 256) patterns.push_back(static_cast<char>(separator));
  }
  if (separator < 256) {
    std::string out;
    replacer::StringSource in(patterns);
    replacer::StringSink sink(out);
    replacer::replaceBytes(*state, in, sink);
    std::vector<std::string_view> pieces;
    for (std::size_t from = 0, end; (end = out.find(static_cast<char>(separator), from)) != std::string::npos;
         from = end + 1)
      pieces.push_back(std::string_view(out).substr(from, end - from));
    if (pieces.size() * 2 == patterns.size()) {
      for (std::size_t i = 0; i < pieces.size(); ++i)
        replacement_[static_cast<unsigned char>(patterns[2 * i])] = pieces[i];
      return true;
    }
  }
  for (std::size_t i = 0; i < patterns.size(); i += separator < 256 ? 2 : 1) {
    const char byte = patterns[i];
    replacer::StringSource in(std::string_view(&byte, 1));
    std::string out;
    replacer::StringSink sink(out);
    replacer::replaceBytes(*state, in, sink);
    replacement_[static_cast<unsigned char>(byte)] = std::move(out);
  }
  return true;
}

}  // namespace gloss
