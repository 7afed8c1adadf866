#include "gloss/command/command.hpp"
#include "gloss/command/host_access.hpp"
#include "platform/env.hpp"
#include "platform/standard_descriptors.hpp"
#include "platform/stop_signals.hpp"

int main(int argc, char** argv) {
  // Before any file is opened, so that none takes a standard stream's number.
  const platform::ClosedStandardStreams closed = platform::occupyStandardDescriptors();
  platform::ignoreWriteSignals();
  gloss::Host host = gloss::processHost(platform::ownExecutablePath(), closed);
  platform::watchStopSignals([temporaries = host.temporaries, &fs = host.fs] { temporaries->removeAll(fs); });
  return gloss::runCommand(platform::arguments(argc, argv), host);
}
