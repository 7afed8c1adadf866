/*
 * Starts the program by passing the command line and the translator's run to platform::hostMain.
 */
#include "platform/env.hpp"
#include "translator/run.hpp"

namespace {

int runHere(const std::vector<std::string>& args, platform::Env& env) { return translator::run(args, env); }

}  // namespace

int main(int argc, char** argv) { return platform::hostMain(argc, argv, runHere); }
