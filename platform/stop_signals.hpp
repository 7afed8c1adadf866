// The signals of a program that writes its files whole or not at all: a
// broken pipe or a file grown past the size limit is a failing write like
// any other, and an interrupt or a request to terminate lets the program
// take away what it had not finished before it ends.
#pragma once

#include <functional>

namespace platform {

// SIGPIPE and SIGXFSZ are ignored: the write that met them fails (EPIPE,
// EFBIG) and the program tells it.
void ignoreWriteSignals();

// SIGINT and SIGTERM are blocked in the calling thread and every thread it
// starts afterwards, and a thread of their own waits for them: when one
// comes it runs onStop, then ends the process with 128 + the signal's
// number (130, 143). A signal ignored when the program started stays
// ignored. Call it before any other thread starts.
void watchStopSignals(std::function<void()> onStop);

}  // namespace platform
