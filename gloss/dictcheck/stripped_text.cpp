/*
 * Converts UTF-8 text to windows-1256 and applies a replacement table to a text, all in memory.
 * The functions do not call one another, so the caller decides which steps a text needs and in
 * which order. stripWithTable replaces text only once the whole run is done; on failure it leaves
 * text as it was and fills reason instead.
 */
#include "gloss/dictcheck/stripped_text.hpp"

#include <memory>

#include "gloss/text/text_decoder.hpp"
#include "gloss/text/utf8.hpp"
#include "replacer/byte_stream.hpp"
#include "replacer/replacement_engine.hpp"
#include "replacer/replacer_state.hpp"
#include "replacer/table_parser.hpp"

namespace gloss {

bool looksLikeUtf8(std::string_view bytes) {
  EncodingSniffer sniffer;
  sniffer.feed(bytes);
  return sniffer.isUtf8(true);
}

std::string windows1256FromUtf8(std::string_view utf8) {
  // The text as gloss itself reads it, so that a check measures what a page shows.
  struct Analysed final : CharSink {
    // Both overrides append here, so the pieces stay in the order the decoder delivers them; the
    // first argument of take is not used.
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
  // The lines the program would show, for the reason a table does not load.
  struct Shown final : replacer::TableEcho {
    std::string lines;
    void line(std::string_view s) override { lines.append(s).append("\r\n"); }
  } shown;
  auto state = std::make_unique<replacer::ReplacerState>();
  if (const replacer::TableProblem p =
          replacer::readReplacementTable(fs, tablePath, false, shown, state->table)) {
    // An I/O failure is told by its code alone; lines echoed so far are dropped.
    if (p.kind == replacer::TableProblem::Kind::unreadable) {
      reason = tablePath + ": the strip table cannot be read (code " + std::to_string(p.code) + ")";
      return false;
    }
    // The reader has already echoed table lines into shown, so the problem's own lines must be
    // added after them.
    for (const std::string& line : replacer::problemLines(p)) shown.line(line);
    // Each shown line ends in CR LF; the loop below trims the end of the reason but keeps the
    // breaks inside it.
    reason = tablePath + ": the strip table does not load: " + shown.lines;
    while (!reason.empty() && (reason.back() == '\n' || reason.back() == '\r')) reason.pop_back();
    return false;
  }
  // The trie is built from the loaded table, so this comes after the load and before replaceBytes.
  state->trie.build(state->table);
  std::string stripped;
  stripped.reserve(text.size());
  // in reads from text during the run, so the output needs a string of its own.
  replacer::StringSource in(text);
  replacer::StringSink out(stripped);
  replacer::replaceBytes(*state, in, out);
  text = std::move(stripped);
  return true;
}

}  // namespace gloss
