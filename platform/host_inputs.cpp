/*
 * Keeps one process-wide list of pipes as device and inode pairs, filled from argument paths and
 * opened descriptors, and looks descriptor 0 up in it. Comparing identities rather than numbers
 * finds a FIFO that standard input and an argument reach separately.
 */
#include "platform/host_inputs.hpp"

#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace platform {
namespace {

using Identity = std::pair<std::uint64_t, std::uint64_t>;

// One entry per open descriptor, so two opens of one FIFO count twice.
std::vector<std::pair<int, Identity>>& openInputs() {
  static std::vector<std::pair<int, Identity>> inputs;
  return inputs;
}

bool pipeIdentity(int fd, Identity& id) {
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISFIFO(st.st_mode)) return false;
  id = {static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)};
  return true;
}

// Arguments are kept under a descriptor number no open file has.
constexpr int named = -1;

}  // namespace

void noteNamedInput(const char* path) {
  struct stat st {};
  if (::stat(path, &st) != 0 || !S_ISFIFO(st.st_mode)) return;
  // Kept without a real descriptor, so closing a file opened from this path leaves the entry in
  // place.
  openInputs().emplace_back(
      named, Identity{static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)});
}

void noteOpenInput(int fd) {
  Identity id;
  if (pipeIdentity(fd, id)) openInputs().emplace_back(fd, id);
}

void forgetOpenInput(int fd) {
  auto& inputs = openInputs();
  // Another open of the same FIFO keeps its own entry; a descriptor that was not listed changes
  // nothing.
  inputs.erase(std::remove_if(inputs.begin(), inputs.end(), [fd](const auto& e) { return e.first == fd; }),
               inputs.end());
}

bool standardInputIsAnOpenInput() {
  Identity id;
  if (!pipeIdentity(0, id)) return false;
  const auto& inputs = openInputs();
  return std::any_of(inputs.begin(), inputs.end(), [&id](const auto& e) { return e.second == id; });
}

}  // namespace platform
