/*
 * Gives each test a temporary folder of its own and runs programs inside it. The constructor makes
 * the folder, the file helpers resolve their relative names against it, and the destructor removes
 * it. A run forks a child whose standard streams are files, polls until it ends or its time is up,
 * then reads those files back. Their names depend on the folder alone, so two runs of one Sandbox
 * must not overlap.
 */
#include "tests/harness/sandbox.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace fs = std::filesystem;

namespace harness {
namespace {

// replacer_testlog is replacer with a run log in its current folder.
bool speaksOnStandardOutputAlone(const std::string& program) {
  // Only the last path component counts, so a copy made under another name escapes the check.
  const std::string name = fs::path(program).filename().string();
  return name == "translator" || name == "replacer" || name == "replacer_testlog" || name == "htmlenc";
}

}  // namespace

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("sandbox: cannot read " + path);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

Sandbox::Sandbox() {
  const char* base = std::getenv("TMPDIR");
  // An empty TMPDIR counts as unset. mkdtemp overwrites the six X in place, hence the writable
  // string.
  std::string tmpl = std::string(base != nullptr && *base != 0 ? base : "/tmp") + "/toolkit-test-XXXXXX";
  if (::mkdtemp(tmpl.data()) == nullptr) throw std::runtime_error("sandbox: mkdtemp failed");
  dir_ = tmpl;
}

Sandbox::~Sandbox() {
  std::error_code ec;
  // SANDBOX_KEEP set to any value, even an empty one, keeps the folder. The error code overload
  // reports a failed removal without throwing out of the destructor.
  if (std::getenv("SANDBOX_KEEP") == nullptr) fs::remove_all(dir_, ec);
}

void Sandbox::write(const std::string& rel, const std::string& bytes) const {
  const fs::path p = path(rel);
  if (p.has_parent_path()) fs::create_directories(p.parent_path());
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("sandbox: cannot write " + rel);
}

void Sandbox::mkdir(const std::string& rel) const { fs::create_directories(path(rel)); }

bool Sandbox::exists(const std::string& rel) const {
  std::error_code ec;
  // The link itself is examined, not its target, so a dangling symbolic link exists.
  return fs::exists(fs::symlink_status(path(rel), ec));
}

std::string Sandbox::read(const std::string& rel) const { return readFile(path(rel)); }

std::map<std::string, std::string> Sandbox::files() const {
  std::map<std::string, std::string> all;
  for (const auto& e : fs::recursive_directory_iterator(dir_)) {
    // Empty folders leave no entry in the map.
    if (e.is_regular_file()) all[fs::relative(e.path(), dir_).string()] = readFile(e.path().string());
  }
  return all;
}

std::string Sandbox::copyProgram(const std::string& program, const std::string& rel) const {
  const fs::path to = path(rel);
  if (to.has_parent_path()) fs::create_directories(to.parent_path());
  fs::copy_file(program, to, fs::copy_options::overwrite_existing);
  fs::permissions(to, fs::perms::owner_all, fs::perm_options::add);
  return to.string();
}

RunResult Sandbox::run(const std::string& program, const std::vector<std::string>& args,
                       const std::string& stdinBytes, int timeoutSeconds) const {
  // The standard streams go through files, so neither side can block.
  const std::string base = dir_ + "/../" + fs::path(dir_).filename().string();
  // For /tmp/toolkit-test-abc123 this is /tmp/toolkit-test-abc123.stdin: beside the folder, so
  // files() never lists it.
  const std::string inPath = base + ".stdin";
  const std::string outPath = base + ".stdout";
  const std::string errPath = base + ".stderr";
  {
    std::ofstream in(inPath, std::ios::binary | std::ios::trunc);
    in.write(stdinBytes.data(), static_cast<std::streamsize>(stdinBytes.size()));
  }
  std::vector<std::string> argvStore;
  argvStore.push_back(program);
  argvStore.insert(argvStore.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // Pointers are taken only once argvStore is full, since its growth could move the strings. execv
  // needs the closing null.
  for (auto& a : argvStore) argv.push_back(a.data());
  argv.push_back(nullptr);

  const pid_t pid = ::fork();
  if (pid < 0) throw std::runtime_error("sandbox: fork failed");
  if (pid == 0) {
    const int inFd = ::open(inPath.c_str(), O_RDONLY);
    const int outFd = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int errFd = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // The streams are opened before chdir, so a relative TMPDIR still works; a relative program
    // path is resolved after it. _exit skips the exit handlers and stream buffers inherited from
    // the test process.
    if (inFd < 0 || outFd < 0 || errFd < 0 || ::chdir(dir_.c_str()) != 0) ::_exit(127);
    ::dup2(inFd, 0);
    ::dup2(outFd, 1);
    ::dup2(errFd, 2);
    ::execv(program.c_str(), argv.data());
    ::_exit(127);
  }
  RunResult r;
  int status = 0;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
  for (;;) {
    // WNOHANG returns at once, which lets the loop watch the deadline.
    const pid_t w = ::waitpid(pid, &status, WNOHANG);
    if (w == pid) break;
    if (std::chrono::steady_clock::now() > deadline) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
      r.timedOut = true;
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  // Death by a signal gives 128 plus its number: SIGKILL, 9, gives 137.
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  r.out = readFile(outPath);
  r.err = readFile(errPath);
  ::unlink(inPath.c_str());
  ::unlink(outPath.c_str());
  ::unlink(errPath.c_str());
  // ADD_FAILURE does not end the test, so the caller still gets the result.
  if (speaksOnStandardOutputAlone(program) && !r.err.empty()) {
    std::string command = program;
    for (const std::string& a : args) command += " " + a;
    ADD_FAILURE() << command << " wrote to standard error:\n" << r.err;
  }
  return r;
}

}  // namespace harness
