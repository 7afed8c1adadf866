// The reading of a replacement table: the header line "ZAMENA [h]", free
// comment lines up to the marker "^$^", then pattern and replacement lines in
// turn. The load echoes what it reads as it goes (the head lines, the first
// twelve pairs, then "..." and the count), and the first problem it meets
// ends it: the problem comes back as a value, for the caller to report.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/file_system.hpp"
#include "replacer/hex_escapes.hpp"
#include "replacer/replacement_table.hpp"
#include "replacer/table_line_reader.hpp"

namespace replacer {

// The bytes of a head line that count: the rest is neither shown nor judged.
inline constexpr std::size_t headLineLength = 100;

struct TableProblem {
  enum class Kind {
    none,
    unreadable,  // the file could not be opened, read or closed
    noHeader,    // the first line does not begin with "ZAMENA"
    noMarker,    // the file ends before a line after "^$^"
    full,        // more than maxPairs pairs
    longLine,    // a pattern or replacement of more than maxPairLength bytes
    badEscape,   // in hex mode, an escape that does not decode
  };
  Kind kind = Kind::none;
  int code = 0;     // unreadable: the DOS code of the failed call
  TableLine line;   // longLine: the line as read
  HexFault escape;  // badEscape

  explicit operator bool() const { return kind != Kind::none; }
};

// Receives each line of the echo as soon as the load has it, so that the
// lines before a failure are out when it is reported.
class TableEcho {
 public:
  virtual ~TableEcho() = default;
  virtual void line(std::string_view text) = 0;
};

// Reads the table from reader into table; hexKey is the key letter "h",
// which switches hex mode on as an "h" in the header does. A failed read is
// the problem unreadable with its code.
TableProblem parseReplacementTable(TableLineReader& reader, bool hexKey, TableEcho& echo,
                                   ReplacementTable& table);

// The same for the table file at path of fs, which it opens and closes.
TableProblem readReplacementTable(platform::FileSystem& fs, const std::string& path, bool hexKey,
                                  TableEcho& echo, ReplacementTable& table);

// The lines the program shows for a problem, after the echo. An unreadable
// table has none: it stops as an I/O failure, which names the file.
std::vector<std::string> problemLines(const TableProblem& problem);

// The echo of one pair: "/pattern/replacement/" in 79 columns.
std::string pairEchoLine(const ReplacementPair& pair);

}  // namespace replacer
