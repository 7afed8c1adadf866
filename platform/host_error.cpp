#include "platform/host_error.hpp"

#include <string.h>

namespace platform {
namespace {

struct LastFailure {
  int dosCode = 0;
  int err = 0;
};

// Each thread's own, so that the jobs of a run never see each other's.
thread_local LastFailure last;

}  // namespace

void noteHostFailure(int dosCode, int err) { last = {dosCode, err}; }

int hostErrorOf(int dosCode) { return dosCode != 0 && last.dosCode == dosCode ? last.err : 0; }

std::string hostErrorName(int err) {
  const char* name = ::strerrorname_np(err);
  return name != nullptr ? std::string(name) : "error " + std::to_string(err);
}

std::string hostErrorText(int err) {
  const char* text = ::strerrordesc_np(err);
  return text != nullptr ? std::string(text) : "error " + std::to_string(err);
}

}  // namespace platform
