// The real host's failures end to end: a missing file, a folder where a file
// should be, a path through a plain file, and a full disk (/dev/full) give
// the same codes as the in-process rows, through the built programs.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tests/harness/sandbox.hpp"

namespace {

// One run of a program and all that it must give back. The function setUp runs after the program's
// shared fixture in the same sandbox, so a row can remove or replace a file the fixture wrote. In
// the failing rows exitCode is the number that the message in out names.
struct Row {
  const char* what;
  std::function<void(const harness::Sandbox&)> setUp;
  std::vector<std::string> args;
  std::string out;  // standard output, whole
  int exitCode;
};

// Gives each row a sandbox of its own, so a folder or link that one row leaves behind cannot
// change the next. The checks are EXPECT, not ASSERT, so a row that fails does not keep the later
// ones from running.
void runRows(const std::string& program, const std::function<void(const harness::Sandbox&)>& fixture,
             const std::vector<Row>& rows) {
  for (const Row& row : rows) {
    // All rows share the checks below, so only this trace tells which row a failure belongs to.
    SCOPED_TRACE(row.what);
    harness::Sandbox sb;
    fixture(sb);
    // This has to follow the fixture: a row that puts a folder in place of a fixture file needs
    // the file written first, then removed.
    row.setUp(sb);
    const harness::RunResult r = sb.run(program, row.args);
    EXPECT_FALSE(r.timedOut);
    EXPECT_EQ(r.out, row.out);
    EXPECT_EQ(r.exitCode, row.exitCode);
  }
}

// Lets a program write to the full disk under a file name of its own choosing: opening the link
// succeeds and the writes fail. The link's folder must exist and rel must not, or create_symlink
// throws and the test fails.
void toDevFull(const harness::Sandbox& sb, const std::string& rel) {
  std::filesystem::create_symlink("/dev/full", sb.path(rel));
}

// For rows whose arguments alone bring about the result. An empty std::function in its place would
// throw when runRows calls it.
void nothing(const harness::Sandbox&) {}

// Runs program in dir with standard output on /dev/full and no standard
// input; returns its exit code.
int exitCodeWithFullStdout(const std::string& program, const std::vector<std::string>& args,
                           const std::string& dir) {
  // The strings must all be in store before argv takes pointers into them, since a later insertion
  // could move them. They are copies because posix_spawn wants pointers to non-const characters.
  std::vector<std::string> store = {program};
  store.insert(store.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& a : store) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Reads meet the end of input at once, so a program that waits for a key press goes on. That
  // matters here because the waitpid below has no time limit.
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/full", O_WRONLY, 0);
  // The child inherits the working directory at the spawn, so the test changes its own and goes
  // back right after. The directory belongs to the whole process, so no other thread may rely on
  // it meanwhile. A relative program path would be looked up from dir.
  const std::filesystem::path back = std::filesystem::current_path();
  std::filesystem::current_path(dir);
  pid_t pid = 0;
  const int rc = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  std::filesystem::current_path(back);
  posix_spawn_file_actions_destroy(&actions);
  // posix_spawn returns its error number directly. No exit code is negative, so -1 cannot pass for
  // an expected one.
  if (rc != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  // A death by signal is told as the shell does it: signal 11 gives 139. These values lie above
  // 128, so a crash is never taken for the expected 101.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

#ifdef HTMLENC_PATH
// The host reports a missing file and a missing folder on the way to it as the same error, so both
// rows expect 2. A path through a plain file, a name beyond the host's length limit and a loop of
// links are errors of the path itself, and expect 3.
TEST(HostFaults, Htmlenc) {
  const auto fixture = [](const harness::Sandbox& sb) { sb.write("in.txt", "Mir \xD0\x9C\r\n"); };
  runRows(HTMLENC_PATH, fixture,
          {
              {"missing input", nothing, {"missing.txt", "out.htm"}, "Runtime error 2: missing.txt\r\n", 2},
              {"input is a folder",
               [](const harness::Sandbox& sb) { sb.mkdir("dir"); },
               {"dir", "out.htm"},
               "Runtime error 5: dir\r\n",
               5},
              {"output is a folder",
               [](const harness::Sandbox& sb) { sb.mkdir("dir"); },
               {"in.txt", "dir"},
               "Runtime error 5: dir\r\n",
               5},
              {"output in a missing folder",
               nothing,
               {"in.txt", "none/out.htm"},
               "Runtime error 2: none/out.htm\r\n",
               2},
              {"output below a plain file",
               nothing,
               {"in.txt", "in.txt/out.htm"},
               "Runtime error 3: in.txt/out.htm\r\n",
               3},
              {"full disk", nothing, {"in.txt", "/dev/full"}, "Runtime error 101: /dev/full\r\n", 101},
              {"name too long",
               nothing,
               {std::string(5000, 'x'), "out.htm"},
               "Runtime error 3: " + std::string(5000, 'x') + "\r\n",
               3},
              {"symbolic links in a loop",
               [](const harness::Sandbox& sb) {
                 // A link may be made before its target exists, so a can point to b first; the
                 // second link closes the loop.
                 std::filesystem::create_symlink("b", sb.path("a"));
                 std::filesystem::create_symlink("a", sb.path("b"));
               },
               {"a", "out.htm"},
               "Runtime error 3: a\r\n",
               3},
          });
}
// Standard output itself on a full disk: the write failure is the exit code,
// and nothing more can be said.
TEST(HostFaults, HtmlencStandardOutputOnAFullDisk) {
  // In the second run out.htm is an ordinary file in the sandbox, so only standard output is on
  // the full disk.
  harness::Sandbox sb;
  sb.write("in.txt", "\x80");
  EXPECT_EQ(exitCodeWithFullStdout(HTMLENC_PATH, {}, sb.dir()), 101);
  EXPECT_EQ(exitCodeWithFullStdout(HTMLENC_PATH, {"in.txt", "out.htm"}, sb.dir()), 101);
}
#endif

#ifdef REPLACER_PATH
TEST(HostFaults, Replacer) {
  const auto fixture = [](const harness::Sandbox& sb) {
    sb.write("t.zam", "ZAMENA\r\n^$^\r\na\r\nb\r\n");
    sb.write("in.txt", "banana");
  };
  // The table as the program shows it once read: each side is a slash and 38 columns, here one
  // letter and 37 spaces, and the closing slash makes 79. Rows that fail on the table itself
  // expect none of it, while those that fail on the input or output file expect it before the
  // error.
  const std::string echo = "ZAMENA\r\n^$^\r\n/a" + std::string(37, ' ') + "/b" + std::string(37, ' ') +
                           "/\r\nn=1\r\nPlease wait...\r\n";
  runRows(REPLACER_PATH, fixture,
          {
              {"missing table",
               nothing,
               {"-c", "none.zam", "in.txt", "out.txt"},
               "Runtime error 2: none.zam\r\n",
               2},
              {"table is a folder",
               [](const harness::Sandbox& sb) { sb.mkdir("dir"); },
               {"-c", "dir", "in.txt", "out.txt"},
               "Runtime error 5: dir\r\n",
               5},
              {"missing input",
               nothing,
               {"-c", "t.zam", "none.txt", "out.txt"},
               echo + "Runtime error 2: none.txt\r\n",
               2},
              {"output is a folder",
               [](const harness::Sandbox& sb) { sb.mkdir("dir"); },
               {"-c", "t.zam", "in.txt", "dir"},
               echo + "Runtime error 5: dir\r\n",
               5},
              {"full disk",
               nothing,
               {"-c", "t.zam", "in.txt", "/dev/full"},
               echo + "Runtime error 101: /dev/full\r\n",
               101},
              // A log that cannot be opened is passed over in silence.
              {"run log is a folder",
               [](const harness::Sandbox& sb) { sb.mkdir("runlog/protokol.txt"); },
               {"-c", "t.zam", "in.txt", "out.txt"},
               echo,
               0},
              {"run log on a full disk",
               [](const harness::Sandbox& sb) {
                 // The folder comes first, as create_symlink does not make the folders on the way
                 // to a link.
                 sb.mkdir("runlog");
                 toDevFull(sb, "runlog/protokol.txt");
               },
               {"-c", "t.zam", "in.txt", "out.txt"},
               "Runtime error 101: runlog/protokol.txt\r\n",
               101},
          });
}
TEST(HostFaults, ReplacerStandardOutputOnAFullDisk) {
  harness::Sandbox sb;
  sb.write("t.zam", "ZAMENA\r\n^$^\r\na\r\nb\r\n");
  sb.write("in.txt", "banana");
  EXPECT_EQ(exitCodeWithFullStdout(REPLACER_PATH, {}, sb.dir()), 101);
  EXPECT_EQ(exitCodeWithFullStdout(REPLACER_PATH, {"-co", "t.zam", "in.txt", "out.txt"}, sb.dir()), 101);
}
#endif

#ifdef TRANSLATOR_PATH
TEST(HostFaults, Translator) {
  const auto fixture = [](const harness::Sandbox& sb) {
    sb.write("arab0.r", "^$^\r\nab\r\n");
    sb.write("arab1.r", "^$^\r\n\xA0\xA1\r\n");
    sb.write("slovarh.txt", "\xA0\xA1 x dom\r\n");
    sb.write("pravila.txt", "; none\r\n");
    sb.write("text.txt", "ab ba\r\n");
  };
  // What is printed by each stage, so that a row's expected output also fixes how far the run got.
  // The counts follow from the fixture: one line in slovarh.txt, and only the "; none" line in
  // pravila.txt.
  const std::string dict = "n_slov=1\r\nOtsortir. slovarh.\r\nProwerili nesowpadenie slow.\r\n";
  const std::string loaded = dict + "n_pravil=0\r\n";
  const auto folder = [](const char* name) {
    return [name](const harness::Sandbox& sb) {
      // Clears the way for the folder where the fixture wrote a file of that name. For page.htm
      // there is none yet, and remove then merely returns false.
      std::filesystem::remove(sb.path(name));
      sb.mkdir(name);
    };
  };
  runRows(
      TRANSLATOR_PATH, fixture,
      {
          {"page is a folder",
           folder("page.htm"),
           {"text.txt", "page.htm"},
           "Runtime error 5: page.htm\r\n",
           5},
          {"arab0.r is a folder",
           folder("arab0.r"),
           {"text.txt", "page.htm"},
           "Runtime error 5: arab0.r\r\n",
           5},
          {"missing slovarh.txt",
           [](const harness::Sandbox& sb) { std::filesystem::remove(sb.path("slovarh.txt")); },
           {"text.txt", "page.htm"},
           "Runtime error 2: slovarh.txt\r\n",
           2},
          {"pravila.txt is a folder",
           folder("pravila.txt"),
           {"text.txt", "page.htm"},
           dict + "Runtime error 5: pravila.txt\r\n",
           5},
          {"missing input", nothing, {"none.txt", "page.htm"}, loaded + "Runtime error 2: none.txt\r\n", 2},
          {"page on a full disk",
           nothing,
           {"text.txt", "/dev/full"},
           loaded + "1\r\nRuntime error 101: /dev/full\r\n",
           101},
          {"protokol.txt on a full disk",
           [](const harness::Sandbox& sb) { toDevFull(sb, "protokol.txt"); },
           {"text.txt", "page.htm"},
           loaded + "1\r\nRuntime error 101: protokol.txt\r\n",
           101},
      });
}
TEST(HostFaults, TranslatorStandardOutputOnAFullDisk) {
  harness::Sandbox sb;
  // Lacks the ^$^ line that arab1.r has, so the second run stops at the code table and text.txt
  // need not exist.
  sb.write("arab0.r", "no marker\r\n");
  sb.write("arab1.r", "^$^\r\nx\r\n");
  EXPECT_EQ(exitCodeWithFullStdout(TRANSLATOR_PATH, {}, sb.dir()), 101);
  // The code table's stop waits for Enter after its message: the wait flushes.
  EXPECT_EQ(exitCodeWithFullStdout(TRANSLATOR_PATH, {"text.txt", "page.htm"}, sb.dir()), 101);
}
#endif

}  // namespace
