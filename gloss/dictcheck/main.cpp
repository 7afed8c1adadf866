/*
 * Hands the command-line arguments, the host file system and the standard streams to runDictcheck,
 * whose result becomes the exit status.
 */
#include <iostream>

#include "gloss/dictcheck/dictcheck.hpp"
#include "platform/env.hpp"

int main(int argc, char** argv) {
  return gloss::runDictcheck(platform::arguments(argc, argv), platform::hostFileSystem(), std::cout,
                             std::cerr);
}
