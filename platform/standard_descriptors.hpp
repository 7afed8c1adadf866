// The standard descriptors 0, 1 and 2 held open from the start, so that no
// file the program opens later takes the number of one that was closed and
// receives its console lines.
#pragma once

namespace platform {

// Which of them were closed when the program started.
struct ClosedStandardStreams {
  bool input = false;
  bool output = false;
  bool error = false;
};

// Opens /dev/null on each of descriptors 0, 1 and 2 that is closed, before
// any other file is opened, and tells which were.
ClosedStandardStreams occupyStandardDescriptors();

}  // namespace platform
