// Whole lines to standard output and standard error, which the jobs of a run
// share: lines written from several threads never mix. What the lines carry
// from file names and data is shown so that no terminal takes it for a
// control. Once a write to either stream fails, nothing more is written to
// them: the run goes on with its pages and ends with a failure.
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "gloss/command/host_access.hpp"

namespace gloss {

// text with each control character (C0, DEL, C1) and each byte that is not
// part of valid UTF-8 shown as \xHH, one for each of its bytes.
std::string shownInMessages(std::string_view text);

class Messages {
 public:
  explicit Messages(Host& host);

  void out(const std::string& line) { put(*out_, shownInMessages(line) + "\n"); }
  void err(const std::string& line) { put(*err_, shownInMessages(line) + "\n"); }
  // Text to standard error as it is, without a line end: the progress.
  void errRaw(const std::string& text) { put(*err_, text); }
  // Whether a write to standard output or standard error failed.
  bool failed();

 private:
  void put(platform::File& f, const std::string& text);

  std::unique_ptr<platform::File> out_;
  std::unique_ptr<platform::File> err_;
  std::mutex mutex_;
  bool failed_ = false;
};

}  // namespace gloss
