// The local date and time, and the path of the running program.
#pragma once

#include <string>

namespace platform {

struct DateTime {
  int year = 0;
  int month = 0;   // 1..12
  int day = 0;     // 1..31
  int hour = 0;    // 0..23
  int minute = 0;  // 0..59
};

DateTime localNow();

// The full path of the running executable as the host reports it; empty when
// the host cannot tell.
std::string ownExecutablePath();

}  // namespace platform
