#include "platform/stop_signals.hpp"

#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <cstddef>

namespace platform {
namespace {

struct Watch {
  sigset_t set;
  std::function<void()> onStop;
};

void* waitForStop(void* arg) {
  auto* watch = static_cast<Watch*>(arg);
  int sig = 0;
  while (::sigwait(&watch->set, &sig) != 0) {
  }
  watch->onStop();
  ::_exit(128 + sig);
}

// The thread waits and removes a few files: a small stack is room enough,
// and takes little of the address space a limited run has.
constexpr std::size_t watchStack = std::size_t{64} * 1024;

bool ignoredAtStart(int sig) {
  struct sigaction now {};
  return ::sigaction(sig, nullptr, &now) == 0 && now.sa_handler == SIG_IGN;
}

}  // namespace

void ignoreWriteSignals() {
  ::signal(SIGPIPE, SIG_IGN);
  ::signal(SIGXFSZ, SIG_IGN);
}

void watchStopSignals(std::function<void()> onStop) {
  sigset_t set;
  ::sigemptyset(&set);
  for (const int sig : {SIGINT, SIGTERM}) {
    if (!ignoredAtStart(sig)) ::sigaddset(&set, sig);
  }
  if (::sigisemptyset(&set)) return;
  ::pthread_sigmask(SIG_BLOCK, &set, nullptr);
  // Kept for the life of the process: the thread may wake while it ends.
  auto* watch = new Watch{set, std::move(onStop)};
  pthread_attr_t attr;
  ::pthread_attr_init(&attr);
  ::pthread_attr_setstacksize(&attr, watchStack);
  ::pthread_attr_setdetachstate(&attr, PTHREAD_CREATE_DETACHED);
  pthread_t thread;
  if (::pthread_create(&thread, &attr, waitForStop, watch) != 0) {
    // Without the thread the signals keep their usual effect.
    ::pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
    delete watch;
  }
  ::pthread_attr_destroy(&attr);
}

}  // namespace platform
