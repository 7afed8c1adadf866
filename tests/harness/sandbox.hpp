// Runs a built program in a fresh temporary folder that holds given files,
// with given standard input, and hands back what it printed on standard
// output and standard error, its exit code and the files the folder holds
// afterwards.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace harness {

struct RunResult {
  std::string out;  // standard output, byte for byte
  std::string err;  // standard error, byte for byte
  int exitCode = -1;
  bool timedOut = false;
};

class Sandbox {
 public:
  Sandbox();
  ~Sandbox();
  Sandbox(const Sandbox&) = delete;
  Sandbox& operator=(const Sandbox&) = delete;

  const std::string& dir() const { return dir_; }
  std::string path(const std::string& rel) const { return dir_ + "/" + rel; }

  // Writes a file (creating folders on the way).
  void write(const std::string& rel, const std::string& bytes) const;
  void mkdir(const std::string& rel) const;
  bool exists(const std::string& rel) const;
  std::string read(const std::string& rel) const;
  // Every regular file below the folder, by relative path.
  std::map<std::string, std::string> files() const;

  // Copies the program into the folder (for programs that look beside
  // themselves) and returns the copy's path.
  std::string copyProgram(const std::string& program, const std::string& rel) const;

  // Runs program with args, the folder as current directory. The process is
  // killed after timeoutSeconds. translator, replacer and htmlenc speak on
  // standard output alone: whatever one of them (by its file name) leaves on
  // standard error fails the running test.
  RunResult run(const std::string& program, const std::vector<std::string>& args,
                const std::string& stdinBytes = {}, int timeoutSeconds = 120) const;

 private:
  std::string dir_;
};

// Reads a whole file from anywhere (for fixtures beside the tests).
std::string readFile(const std::string& path);

}  // namespace harness
