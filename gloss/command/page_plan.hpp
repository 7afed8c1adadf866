// Which page each input of a run becomes, and the pages refused before any
// job runs: none may replace a file the run reads, nor the page of another
// input.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "gloss/command/job.hpp"
#include "gloss/command/options.hpp"
#include "platform/file_system.hpp"

namespace gloss {

struct PlannedPage {
  JobTarget target;
  std::string name;     // the input as the messages name it
  std::string refused;  // why no job runs for it
};

// The page of each input of options: beside it, in the folder -o names (an
// existing folder, or any value that ends in '/'), or the one -o names. False, with the usage error in error,
// when the inputs and -o do not go together.
bool planPages(const Options& options, const std::function<bool(const std::string&)>& isDirectory,
               std::vector<PlannedPage>& plan, std::string& error);

// Refuses each page that is an input of the run, one of its data files, or
// the page of an input before it.
void refuseOverwrites(platform::FileSystem& fs, const std::vector<std::string>& dataPaths,
                      std::vector<PlannedPage>& plan);

// Whether the run is to make the folder -o names: its value ends in '/' and
// some page not refused goes into it (the folder may exist already).
bool needsOutputFolder(const Options& options, const std::vector<PlannedPage>& plan);

}  // namespace gloss
