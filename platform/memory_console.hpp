// A console held in memory, for tests and fuzzers: what the run writes is
// kept, and the lines its waits for Enter read are given beforehand.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

#include "platform/console.hpp"

namespace platform {

class MemoryConsole final : public Console {
 public:
  explicit MemoryConsole(std::string input = {}) : input_(std::move(input)) {}

  void write(std::string_view s) override { out_.append(s); }
  void flush() override { ++flushes_; }
  void waitForEnter() override;

  const std::string& output() const { return out_; }
  int waits() const { return waits_; }
  int flushes() const { return flushes_; }

 private:
  std::string input_;
  std::size_t inputPos_ = 0;
  std::string out_;
  int waits_ = 0;
  int flushes_ = 0;
};

}  // namespace platform
