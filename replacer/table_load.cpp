/*
 * Joins the parser to the console: echoed lines go out at once, and a returned problem becomes a
 * stop of the run.
 */
#include "replacer/table_load.hpp"

#include "platform/stop.hpp"
#include "replacer/table_parser.hpp"

namespace replacer {
namespace {

class ConsoleEcho final : public TableEcho {
 public:
  explicit ConsoleEcho(platform::Console& console) : console_(console) {}
  void line(std::string_view text) override { console_.line(text); }

 private:
  platform::Console& console_;
};

}  // namespace

void loadReplacementTable(const std::string& path, bool hexKey, platform::Env& env, ReplacementTable& table) {
  ConsoleEcho echo(env.console);
  const TableProblem problem = readReplacementTable(env.fs, path, hexKey, echo, table);
  // This goes before the general branch because problemLines has no lines for unreadable, and the
  // stop has to carry the path.
  if (problem.kind == TableProblem::Kind::unreadable) platform::ioStop(problem.code, path);
  if (problem) {
    for (const std::string& line : problemLines(problem)) env.console.line(line);
    platform::stop();
  }
}

}  // namespace replacer
