// The host's own error behind a failed call, kept beside the DOS code the
// call returns: the DOS code is what the described programs report, the
// host's error is what a message in plain words is made from.
#pragma once

#include <string>

namespace platform {

// Notes that a host call on this thread failed with dosCode because of the
// host error err (an errno value; 0 when the failure has none).
void noteHostFailure(int dosCode, int err);

// The host error of the last failure noted on this thread when that failure
// gave dosCode, else 0.
int hostErrorOf(int dosCode);

// The host error's own name ("ENOSPC") and its text in English ("No space
// left on device"); "error N" for a number the host has no name for.
std::string hostErrorName(int err);
std::string hostErrorText(int err);

}  // namespace platform
