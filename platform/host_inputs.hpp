// The pipes and FIFOs that the run names on its command line or has open for
// reading. A wait for Enter must not read standard input when standard input
// is one of them: the line it swallowed would be a line of the text, which the
// run may not have opened yet when it waits.
#pragma once

namespace platform {

// Notes the file an argument names when it is a pipe or FIFO.
void noteNamedInput(const char* path);
// Notes fd as an open input when it is a pipe or FIFO; forget it on close.
void noteOpenInput(int fd);
void forgetOpenInput(int fd);

// Whether standard input is a pipe or FIFO that the run reads as an input.
bool standardInputIsAnOpenInput();

}  // namespace platform
