/*
 * Hands the command line to htmlenc::run through platform::hostMain and returns its result.
 */
#include "htmlenc/run.hpp"
#include "platform/env.hpp"

int main(int argc, char** argv) { return platform::hostMain(argc, argv, htmlenc::run); }
