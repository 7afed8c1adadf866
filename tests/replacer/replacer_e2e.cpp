/*
 * Prepares the files a run starts from and builds the text it is checked against. A test takes
 * nowSeconds before and after the run and gives both moments to logLinesFor with the same
 * arguments.
 */
#include "tests/replacer/replacer_e2e.hpp"

#include <cstdio>
#include <ctime>

namespace replacer_e2e {

const std::string usage =
    "Obr.: progr kl`uchi tablitsa infile outfile [<cr] [>statist] .\r\n"
    "  Tablitsa - po tipu:\r\n"
    "  ZAMENA [h] CR kommentarii ^$^ CR obrazets1 CR zamena1 CR ...;\r\n"
    "  Kl`uchi - po tipu '-', '-hco' i t.p.;\r\n"
    "  h - hexadecimal (v strokhakh mozhno $0D$0A i t.p.).\r\n"
    "  c - current dir-ry (inache tabl. ishchet v katal., gde ekzeshnik).\r\n"
    "  o - output (vyv. statistiku).\r\n"
    "  n - ne zanos. zapis` w protokol.\r\n";

Folder::Folder() {
  box.write("in.txt", "abc");
  box.write("out.txt", "old");
  // The program appends to a log but does not create one, so a run can leave a line only where
  // this file exists.
  box.write("runlog/protokol.txt", "");
}

long long nowSeconds() { return static_cast<long long>(std::time(nullptr)); }

std::vector<std::string> logLinesFor(long long startSeconds, long long endSeconds,
                                     const std::vector<std::string>& args) {
  std::string rest = "zamena ";
  for (std::size_t i = 0; i < args.size(); ++i) rest += (i == 0 ? "" : " ") + args[i];
  rest += "  \r\n";
  std::vector<std::string> lines;
  for (const long long s : {startSeconds, endSeconds}) {
    const std::time_t t = static_cast<std::time_t>(s);
    std::tm tm{};
    localtime_r(&t, &tm);
    char date[64];
    // Fields are padded with spaces, not zeros, in local time: 5 March 2021, 09:07 gives "2021, 3,
    // 5,  9: 7 / ".
    std::snprintf(date, sizeof date, "%4d,%2d,%2d, %2d:%2d / ", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                  tm.tm_hour, tm.tm_min);
    lines.push_back(date + rest);
  }
  return lines;
}

std::string fromHex(const std::string& hex) {
  std::string bytes;
  // A last digit without a partner is dropped; "dec7" gives the two bytes DE and C7.
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
    bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
  }
  return bytes;
}

}  // namespace replacer_e2e
