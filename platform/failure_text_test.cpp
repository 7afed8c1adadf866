/*
 * Checks how failures are worded and that the host error behind each one arrives with it. The
 * first test feeds pairs of codes straight to failureText. The second makes a file system in
 * memory fail and looks at the results that openRead and CheckedReader hand back.
 */
#include "platform/failure_text.hpp"

#include <gtest/gtest.h>

#include <cerrno>

#include "platform/host_error.hpp"
#include "platform/memory_file_system.hpp"
#include "platform/stop.hpp"

namespace platform {
namespace {

TEST(FailureText, WordsTheHostErrorElseTheDosCode) {
  struct Case {
    int code;
    int hostError;
    std::string words;
  };
  // The first two rows share ENOENT and differ only in the DOS code, which decides between file
  // and folder.
  const Case cases[] = {
      {dos::fileNotFound, ENOENT, "no such file"},
      {dos::pathNotFound, ENOENT, "no such folder"},
      {dos::pathNotFound, ENOTDIR, "a part of the path is not a folder"},
      {dos::accessDenied, EISDIR, "is a folder"},
      {dos::accessDenied, EACCES, "access denied"},
      {dos::accessDenied, EPERM, "access denied"},
      {dos::writeFault, ENOSPC, "no space left on the device"},
      {dos::writeFault, EFBIG, "the file would pass the size allowed"},
      {dos::writeFault, EPIPE, "broken pipe: the reader has gone"},
      {dos::writeFault, EBADF, "the stream is closed"},
      {dos::readFault, EIO, "input/output error"},
      {dos::tooManyOpenFiles, EMFILE, "too many open files"},
      {dos::pathNotFound, ELOOP, "too many symbolic links on the way"},
      {dos::pathNotFound, ENAMETOOLONG, "the name is too long"},
      // An error without words of its own: the host's text and name.
      {dos::readFault, ENXIO, "no such device or address (ENXIO)"},
      {dos::writeFault, ECONNRESET, "connection reset by peer (ECONNRESET)"},
      // No host error behind it: the DOS code.
      {dos::fileNotFound, 0, "no such file"},
      {dos::pathNotFound, 0, "no such folder"},
      {dos::tooManyOpenFiles, 0, "too many open files"},
      {dos::accessDenied, 0, "access denied"},
      {dos::readFault, 0, "read error"},
      {dos::writeFault, 0, "write error"},
      {152, 0, "failure 152"},
  };
  // Both codes are printed on a mismatch, since neither alone names the row.
  for (const Case& c : cases)
    EXPECT_EQ(failureText({c.code, c.hostError}), c.words) << c.code << " " << c.hostError;
}

// The host's error of a failure travels beside its DOS code to the result
// that checked I/O hands back, each failure with its own, never an earlier.
TEST(FailureText, TheHostErrorOfEachFailureReachesItsResult) {
  MemoryFileSystem fs;
  fs.put("a", "bytes");
  // The read of "a" fails with a host error and the open of "b" without one. As "b" is opened
  // after that read, an EIO left over from "a" would show up in its result.
  fs.failCall(FsOp::read, "a", 1, dos::readFault, EIO);
  fs.failCall(FsOp::open, "b", 1, dos::readFault, 0);
  std::unique_ptr<File> file;
  ASSERT_TRUE(openRead(fs, "a", file).ok());
  // The reader takes the file over and leaves the pointer empty, ready for the opens below.
  CheckedReader in(std::move(file));
  std::string_view chunk;
  const IoResult r = in.nextChunk(chunk);
  EXPECT_EQ(r.code, dos::readFault);
  EXPECT_EQ(r.hostError, EIO);
  const IoResult b = openRead(fs, "b", file);
  EXPECT_EQ(b.code, dos::readFault);
  // Zero has to come through as zero; failureText would otherwise word the failure of "b" by the
  // earlier EIO.
  EXPECT_EQ(b.hostError, 0);
  // Nothing was put at "c", so this failure comes from the file system in memory itself, with
  // ENOENT beside the DOS code.
  const IoResult missing = openRead(fs, "c", file);
  EXPECT_EQ(missing.code, dos::fileNotFound);
  EXPECT_EQ(missing.hostError, ENOENT);
  EXPECT_EQ(hostErrorName(ENOSPC), "ENOSPC");
  // The host's text keeps its capital here; only failureText lowers it.
  EXPECT_EQ(hostErrorText(ENOSPC), "No space left on device");
}

}  // namespace
}  // namespace platform
