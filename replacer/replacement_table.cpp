/*
 * Loads the table file in one pass: a header, free lines up to the ^$^ marker, then a pattern line
 * and a replacement line for each pair. Lines are echoed while they are read, so the console shows
 * how far a failed load came. Anything wrong in the table ends the run through platform::stop, and
 * the caller goes on only with a complete table.
 */
#include "replacer/replacement_table.hpp"

#include <string>

#include "platform/stop.hpp"
#include "replacer/hex_escapes.hpp"
#include "replacer/show_bytes.hpp"
#include "replacer/table_line_reader.hpp"

namespace replacer {
namespace {

using HeadLine = platform::ShortString<100>;

std::string padded(std::string s, std::size_t width) {
  if (s.size() < width) s.append(width - s.size(), ' ');
  return s;
}

// Reads one pattern or replacement line: checked as written, decoded after.
void readPairText(TableLineReader& reader, bool hexMode, platform::Console& console, PairText& text) {
  TableLine line;
  reader.readLine(line);
  // The length must be judged before the copy, since a TableLine holds up to 255 bytes and a
  // PairText 38. Hex escapes count here at their written length, not as the byte they become.
  checkPairLineLength(line, console);
  text = line.view();
  if (hexMode) decodeHexEscapes(text, console);
}

}  // namespace

void checkPairLineLength(const TableLine& line, platform::Console& console) {
  if (line.size() <= maxPairLength) return;
  console.line("Slishk. dlinn. stroka:");
  console.line(line.view());
  console.line("Vlazit:");
  console.line(line.view().substr(0, maxPairLength));
  console.line("Maks. dlina=" + std::to_string(maxPairLength) + "; esli treb. >, nado peretranslir.!!!");
  platform::stop();
}

std::string pairEchoLine(const ReplacementPair& pair) {
  std::string line = "/";
  line += padded(showBytes(pair.pattern.view()), maxPairLength);
  line += '/';
  line += padded(showBytes(pair.replacement.view()), maxPairLength);
  line += '/';
  return line;
}

void loadReplacementTable(const std::string& path, bool hexKey, platform::Env& env, ReplacementTable& table) {
  platform::Console& console = env.console;
  TableLineReader reader(platform::openReadOrStop(env.fs, path, path), path);

  HeadLine line;
  reader.readLine(line);
  console.line(line.view());  // the header is shown before it is judged
  if (line.view().substr(0, 6) != "ZAMENA") {
    console.line("1-ja stroka <>'ZAMENA [h]'.");
    platform::stop();
  }
  // The h may stand anywhere in the header, and the key can switch hex mode on but not off.
  table.hexMode = hexKey || line.view().find('h') != std::string_view::npos;

  do {
    reader.readLine(line);
    console.line(line.view());
  } while (line.view() != "^$^" && !reader.atEnd());
  // A marker on the very last line stops the run too, so a loaded table has at least one pair.
  if (reader.atEnd()) {
    console.line("Ots. ^$^ !!!");
    platform::stop();
  }

  table.pairCount = 0;
  while (!reader.atEnd()) {
    // Checked before indexing: with 600 pairs read, the next index would lie past the array.
    if (table.pairCount == maxPairs) {
      console.line("Tablica polna: maks. " + std::to_string(maxPairs) + " par !!!");
      platform::stop();
    }
    ReplacementPair& pair = table.pairs[static_cast<std::size_t>(table.pairCount)];
    ++table.pairCount;
    readPairText(reader, table.hexMode, console, pair.pattern);
    readPairText(reader, table.hexMode, console, pair.replacement);
    // Pairs 1 to 12 are echoed, the 13th prints the dots once, and later ones print nothing.
    if (table.pairCount <= 12) {
      console.line(pairEchoLine(pair));
    } else if (table.pairCount == 13) {
      console.line("...");
    }
  }
  console.line("n=" + std::to_string(table.pairCount));
  reader.close();
}

}  // namespace replacer
