#include "gloss/command/command.hpp"
#include "gloss/command/host_access.hpp"
#include "platform/env.hpp"

int main(int argc, char** argv) {
  gloss::Host host = gloss::processHost(platform::ownExecutablePath());
  return gloss::runCommand(platform::arguments(argc, argv), host);
}
