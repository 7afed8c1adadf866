/*
 * Passes the command line to platform::hostMain with runWithLog, which adds the log path set at
 * build time for replacer::run.
 */
#include "platform/env.hpp"
#include "replacer/replacer.hpp"

#ifndef REPLACER_RUN_LOG_PATH
#error "REPLACER_RUN_LOG_PATH names the shared run log; the build sets it"
#endif

namespace {

int runWithLog(const std::vector<std::string>& args, platform::Env& env) {
  return replacer::run(args, env, REPLACER_RUN_LOG_PATH);
}

}  // namespace

int main(int argc, char** argv) { return platform::hostMain(argc, argv, runWithLog); }
