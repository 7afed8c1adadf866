#include "replacer/file_replacement.hpp"

#include <memory>

#include "platform/stop.hpp"
#include "replacer/file_source.hpp"
#include "replacer/replacement_engine.hpp"

namespace replacer {
namespace {

// The output file; a failed write stops the run with the file's name.
class FileSink final : public ByteSink {
 public:
  FileSink(platform::File& file, const std::string& name) : file_(file), name_(name) {}
  void write(const char* bytes, std::size_t n) override {
    if (const int rc = file_.write(bytes, n); rc != 0) platform::ioStop(rc, name_);
  }

 private:
  platform::File& file_;
  const std::string& name_;
};

}  // namespace

void runReplacement(ReplacerState& state, const std::string& inPath, const std::string& outPath,
                    platform::Env& env) {
  env.console.line("Please wait...");
  FileSource source(platform::openReadOrStop(env.fs, inPath, inPath), inPath, env.console);
  // Creating the output would empty the input before a byte of it was read.
  if (platform::sameFile(env.fs, inPath, outPath)) {
    env.console.line("Whodnoj i wyhodnoj fajl odin !!!");
    platform::stop();
  }
  const std::unique_ptr<platform::File> out = platform::createOrStop(env.fs, outPath, outPath);
  FileSink sink(*out, outPath);
  replaceBytes(state, source, sink);

  platform::FileTime time;
  if (const int rc = source.file().getTime(time); rc != 0) platform::ioStop(rc, inPath);
  // A stamp refused on another owner's file leaves the bytes complete.
  if (const int rc = out->setTime(time); rc != 0 && rc != platform::stampNotOwned) {
    platform::ioStop(rc, outPath);
  }
  if (const int rc = out->close(); rc != 0) platform::ioStop(rc, outPath);
  source.close();
}

}  // namespace replacer
