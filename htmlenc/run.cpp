#include "htmlenc/run.hpp"

#include "htmlenc/encoder.hpp"
#include "platform/buffered_io.hpp"
#include "platform/file_system.hpp"
#include "platform/stop.hpp"

namespace htmlenc {

int run(const std::vector<std::string>& args, platform::Env& env) {
  return platform::guardedRun(env.console, [&] {
    if (args.size() != 2) {
      env.console.line(usageLine);
      return 0;
    }
    const std::string& inName = args[0];
    const std::string& outName = args[1];
    platform::BufferedReader in(platform::openReadOrStop(env.fs, inName, inName), inName);
    // Creating the output would empty the input before a byte of it was read.
    if (platform::sameFile(env.fs, inName, outName)) {
      env.console.line(sameFileLine);
      return 0;
    }
    platform::BufferedWriter out(platform::createOrStop(env.fs, outName, outName), outName);
    encode(in, out, env.console);

    // The stamp goes on after the last write, which would otherwise renew it.
    out.flush();
    platform::FileTime stamp;
    if (const int rc = in.file().getTime(stamp); rc != 0) platform::ioStop(rc, inName);
    if (const int rc = out.file().setTime(stamp); rc != 0 && rc != platform::stampNotOwned) {
      platform::ioStop(rc, outName);
    }
    out.close();
    in.close();
    return 0;
  });
}

}  // namespace htmlenc
