// Standard output for messages, standard input for the waits for Enter.
#pragma once

#include <string>
#include <string_view>

namespace platform {

class Console {
 public:
  virtual ~Console() = default;
  // A failure of standard output stops the run with code 101 and no message.
  virtual void write(std::string_view s) = 0;
  virtual void flush() = 0;
  // Reads and discards one line of standard input; the end of the input ends
  // the wait too, so a run without a terminal never hangs. When standard
  // input is a pipe that the run reads as its text, the host's wait reads the
  // terminal instead, or does not wait when there is none.
  virtual void waitForEnter() = 0;

  void line(std::string_view s) {
    write(s);
    write("\r\n");
  }
};

// The process's own standard output (buffered) and standard input.
class HostConsole final : public Console {
 public:
  // A console whose standard output was closed when the program started
  // fails at its first write, as a full disk would.
  explicit HostConsole(bool outputClosed = false) : failed_(outputClosed) {}
  ~HostConsole() override;
  HostConsole(const HostConsole&) = delete;
  HostConsole& operator=(const HostConsole&) = delete;

  void write(std::string_view s) override;
  void flush() override;
  void waitForEnter() override;

 private:
  std::string buf_;
  bool failed_ = false;
};

}  // namespace platform
