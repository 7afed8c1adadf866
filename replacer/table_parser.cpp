/*
 * Fills a table in one forward pass and hands the first problem up as a value. The open and close
 * of the file enclose the parse, which pulls its lines from the reader. To the parse a failed read
 * looks like the end of the file, so the reader's failure is checked after each line and each test
 * for the end, before the result is judged. The table is filled in place, so a problem among the
 * pairs leaves the earlier ones in it.
 */
#include "replacer/table_parser.hpp"

#include <memory>

#include "replacer/show_bytes.hpp"

namespace replacer {
namespace {

// Pairs echoed one by one; the next one is shown as "...".
constexpr int echoedPairs = 12;

// A text longer than width comes back uncut.
std::string padded(std::string s, std::size_t width) {
  if (s.size() < width) s.append(width - s.size(), ' ');
  return s;
}

// The result points into line and holds only until the next read into it.
std::string_view head(const TableLine& line) { return line.view().substr(0, headLineLength); }

TableProblem problemOf(TableProblem::Kind kind) {
  TableProblem p;
  p.kind = kind;
  return p;
}

TableProblem unreadable(int code) {
  TableProblem p = problemOf(TableProblem::Kind::unreadable);
  p.code = code;
  return p;
}
TableProblem unreadable(const TableLineReader& reader) { return unreadable(reader.failure()); }

// Reads one pattern or replacement line: checked as written, decoded after.
TableProblem readPairText(TableLineReader& reader, bool hexMode, PairText& text) {
  TableLine line;
  reader.readLine(line);
  if (reader.failure() != 0) return unreadable(reader);
  if (line.size() > maxPairLength) {
    TableProblem p = problemOf(TableProblem::Kind::longLine);
    // The whole line goes along, as problemLines shows both it and the part that fits.
    p.line = line;
    return p;
  }
  text = line.view();
  if (hexMode) {
    // Decodes text in place: "$41" becomes "A".
    if (const HexFault fault = decodeHexEscapes(text)) {
      TableProblem p = problemOf(TableProblem::Kind::badEscape);
      p.escape = fault;
      return p;
    }
  }
  return {};
}

}  // namespace

TableProblem parseReplacementTable(TableLineReader& reader, bool hexKey, TableEcho& echo,
                                   ReplacementTable& table) {
  TableLine line;
  reader.readLine(line);
  if (reader.failure() != 0) return unreadable(reader);
  echo.line(head(line));  // the header is shown before it is judged
  // The case must match, but nothing need follow: "ZAMEN" fails, "ZAMENAx" passes.
  if (head(line).substr(0, 6) != "ZAMENA") return problemOf(TableProblem::Kind::noHeader);
  table.hexMode = hexKey || head(line).find('h') != std::string_view::npos;

  // The comments, each shown, up to the marker; a table must go on after it.
  for (;;) {
    reader.readLine(line);
    if (reader.failure() != 0) return unreadable(reader);
    echo.line(head(line));
    // Asked before the marker is looked at, so a marker on the last line still gives noMarker. The
    // look-ahead may itself read a block, hence the second check of failure.
    const bool end = reader.atEnd();
    if (reader.failure() != 0) return unreadable(reader);
    if (end) return problemOf(TableProblem::Kind::noMarker);
    if (head(line) == "^$^") break;
  }

  table.pairCount = 0;
  for (;;) {
    const bool end = reader.atEnd();
    if (reader.failure() != 0) return unreadable(reader);
    if (end) break;
    // Tested only when more bytes follow, so a table of exactly maxPairs pairs loads.
    if (table.pairCount == maxPairs) return problemOf(TableProblem::Kind::full);
    ReplacementPair& pair = table.pairs[static_cast<std::size_t>(table.pairCount)];
    ++table.pairCount;
    if (TableProblem p = readPairText(reader, table.hexMode, pair.pattern)) return p;
    // At the end of the file this reads an empty line, so a last pattern standing alone is
    // replaced by nothing.
    if (TableProblem p = readPairText(reader, table.hexMode, pair.replacement)) return p;
    // The count already includes this pair: 12 is the last one shown, 13 gives the points, 14
    // gives nothing.
    if (table.pairCount <= echoedPairs) {
      echo.line(pairEchoLine(pair));
    } else if (table.pairCount == echoedPairs + 1) {
      echo.line("...");
    }
  }
  echo.line("n=" + std::to_string(table.pairCount));
  return {};
}

TableProblem readReplacementTable(platform::FileSystem& fs, const std::string& path, bool hexKey,
                                  TableEcho& echo, ReplacementTable& table) {
  std::unique_ptr<platform::File> file;
  if (const int rc = fs.openRead(path, file); rc != 0) return unreadable(rc);
  TableLineReader reader(*file);
  if (TableProblem p = parseReplacementTable(reader, hexKey, echo, table)) return p;
  // A failed close fails the load even though the table is complete and its count echoed.
  if (const int rc = file->close(); rc != 0) return unreadable(rc);
  return {};
}

std::vector<std::string> problemLines(const TableProblem& problem) {
  using Kind = TableProblem::Kind;
  switch (problem.kind) {
    case Kind::noHeader:
      return {"1-ja stroka <>'ZAMENA [h]'."};
    case Kind::noMarker:
      return {"Ots. ^$^ !!!"};
    case Kind::full:
      return {"Tablica polna: maks. " + std::to_string(maxPairs) + " par !!!"};
    case Kind::longLine:
      return {"Slishk. dlinn. stroka:", std::string(problem.line.view()),
              "Vlazit:", std::string(problem.line.view().substr(0, maxPairLength)),
              "Maks. dlina=" + std::to_string(maxPairLength) + "; esli treb. >, nado peretranslir.!!!"};
    case Kind::badEscape:
      return {hexFaultLine(problem.escape)};
    case Kind::none:
    case Kind::unreadable:
      break;
  }
  return {};
}

std::string pairEchoLine(const ReplacementPair& pair) {
  std::string line = "/";
  line += padded(showBytes(pair.pattern.view()), maxPairLength);
  line += '/';
  line += padded(showBytes(pair.replacement.view()), maxPairLength);
  line += '/';
  return line;
}

}  // namespace replacer
