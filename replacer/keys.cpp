/*
 * Prints the usage text, cuts the key argument to the part that counts and derives the program's
 * directory from its path.
 */
#include "replacer/keys.hpp"

#include "platform/stop.hpp"

namespace replacer {

void printUsage(platform::Console& console) {
  console.line("Obr.: progr kl`uchi tablitsa infile outfile [<cr] [>statist] .");
  console.line("  Tablitsa - po tipu:");
  console.line("  ZAMENA [h] CR kommentarii ^$^ CR obrazets1 CR zamena1 CR ...;");
  console.line("  Kl`uchi - po tipu '-', '-hco' i t.p.;");
  console.line("  h - hexadecimal (v strokhakh mozhno $0D$0A i t.p.).");
  console.line("  c - current dir-ry (inache tabl. ishchet v katal., gde ekzeshnik).");
  console.line("  o - output (vyv. statistiku).");
  console.line("  n - ne zanos. zapis` w protokol.");
}

// A shorter or empty argument comes back whole. The result is a view, so the argument's characters
// must outlive it.
std::string_view keyText(std::string_view firstArgument) { return firstArgument.substr(0, 10); }

std::string ProgName(const std::string& ownPath, platform::Console& console) {
  const std::size_t slash = ownPath.rfind('/');
  if (slash == std::string::npos) {
    console.line("ProgName: s=" + ownPath + " - !!!");
    platform::stop();
  }
  // The slash is kept, so "/replacer" gives "/" and a file name can be appended directly.
  return ownPath.substr(0, slash + 1);
}

}  // namespace replacer
