#include "translator/code_table.hpp"

#include "platform/text_reader.hpp"
#include "translator/loader_stop.hpp"
#include "translator/messages.hpp"
#include "translator/state.hpp"

namespace translator {

namespace {

constexpr const char* sourceName = "arab0.r";
constexpr const char* targetName = "arab1.r";
constexpr std::string_view headEnd = "^$^";

// Reads up to and including the "^$^" line; a file that ends there or
// before holds no pair line, which stops the run.
void skipHead(platform::TextReader& in, platform::Console& console) {
  platform::TextReader::Line line;
  do {
    in.readLine(line);
  } while (!in.atEnd() && line.view() != headEnd);
  if (in.atEnd()) stopAfterEnter(console, codeTableStopLine);
}

}  // namespace

void loadCodeTable(TranslatorState& s) {
  CodeTable& table = s.codeTable;
  for (std::size_t b = 0; b < table.size(); ++b) table[b] = static_cast<unsigned char>(b);

  platform::TextReader source(platform::openReadOrStop(s.env.fs, s.dataDir + sourceName, sourceName),
                              sourceName);
  platform::TextReader target(platform::openReadOrStop(s.env.fs, s.dataDir + targetName, targetName),
                              targetName);
  skipHead(source, s.env.console);
  skipHead(target, s.env.console);

  // arab0.r alone decides how many pairs there are; a missing target line
  // reads as empty, and bytes without a target keep what they had.
  platform::TextReader::Line from;
  platform::TextReader::Line to;
  do {
    source.readLine(from);
    target.readLine(to);
    for (std::size_t i = 0; i < from.size() && i < to.size(); ++i) table[from.byte(i)] = to.byte(i);
  } while (!source.atEnd());

  target.close();
  source.close();
}

}  // namespace translator
