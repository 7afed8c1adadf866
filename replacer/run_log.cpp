/*
 * Formats the clock's time and the arguments into one line and appends it to a log file. A failed
 * open ends the call quietly, while a failed write or close goes to ioStop with the log's path.
 */
#include "replacer/run_log.hpp"

#include <memory>

#include "platform/stop.hpp"
#include "replacer/columns.hpp"

namespace replacer {

std::string runLogLine(const platform::DateTime& now, const std::vector<std::string>& args) {
  std::string line = rightAligned(now.year, 4) + "," + rightAligned(now.month, 2) + "," +
                     rightAligned(now.day, 2) + ", " + rightAligned(now.hour, 2) + ":" +
                     rightAligned(now.minute, 2) + " / zamena ";
  for (std::size_t i = 0; i < args.size(); ++i) {
    // An empty argument still gets its blank, so {"x", "", "a b"} becomes "x  a b" with two blanks
    // after the x.
    if (i != 0) line += ' ';
    line += args[i];
  }
  line += "  \r\n";
  return line;
}

void appendRunLog(const std::vector<std::string>& args, platform::Env& env, const std::string& runLogPath) {
  std::unique_ptr<platform::File> log;
  if (env.fs.openAppend(runLogPath, log) != 0) return;
  const std::string line = runLogLine(env.now(), args);
  if (const int rc = log->write(line.data(), line.size()); rc != 0) platform::ioStop(rc, runLogPath);
  if (const int rc = log->close(); rc != 0) platform::ioStop(rc, runLogPath);
}

}  // namespace replacer
