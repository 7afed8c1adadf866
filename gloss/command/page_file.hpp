// The file a page is written into. A page that is missing or a regular file
// (a symbolic link is followed to its target) is written into a temporary
// file beside it, which replaces it only once the page is complete, so a
// failed or stopped run leaves the page before it as it was. Standard
// output, a device, a FIFO, and a name of an open descriptor (/dev/std*,
// /dev/fd/*, /proc/self/fd/*) are written in place, as the bytes come.
#pragma once

#include <memory>
#include <string>

#include "gloss/command/host_access.hpp"
#include "platform/checked_io.hpp"

namespace gloss {

class PageFile {
 public:
  // page: a path, or "-" for standard output.
  PageFile(Host& host, std::string page) : host_(host), page_(std::move(page)) {}
  // A temporary file not put in place is removed.
  ~PageFile();
  PageFile(const PageFile&) = delete;
  PageFile& operator=(const PageFile&) = delete;

  // Opens the file the page's bytes go to; on failure, reason tells why in
  // words (the folder named when the temporary file cannot be made there).
  bool open(std::unique_ptr<platform::File>& file, std::string& reason);
  // Once the file is written and closed: the page takes its place.
  bool putInPlace(std::string& reason);

 private:
  bool openInPlace(std::unique_ptr<platform::File>& file, std::string& reason);

  Host& host_;
  std::string page_;
  std::string target_;     // the file the page replaces: page_ with its links followed
  std::string temporary_;  // empty when written in place or once in place
};

}  // namespace gloss
