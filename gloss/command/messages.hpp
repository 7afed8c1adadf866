// Whole lines to standard output and standard error, which the jobs of a run
// share: lines written from several threads never mix.
#pragma once

#include <memory>
#include <mutex>
#include <string>

#include "gloss/command/host_access.hpp"

namespace gloss {

class Messages {
 public:
  explicit Messages(Host& host);

  void out(const std::string& line) { put(*out_, line + "\n"); }
  void err(const std::string& line) { put(*err_, line + "\n"); }
  // Text to standard error as it is, without a line end: the progress.
  void errRaw(const std::string& text) { put(*err_, text); }

 private:
  void put(platform::File& f, const std::string& text);

  std::unique_ptr<platform::File> out_;
  std::unique_ptr<platform::File> err_;
  std::mutex mutex_;
};

}  // namespace gloss
