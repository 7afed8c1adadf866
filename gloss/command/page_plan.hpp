// Which page each input of a run becomes (and with --vocab, which
// vocabulary beside it), and the pages refused before any job runs: none may
// replace a file the run reads, nor the page or vocabulary of another input.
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
// existing folder, or any value that ends in '/'), or the one -o names; with
// --vocab its vocabulary NAME.vocab.tsv beside the page. False, with the
// usage error in error, when the inputs and -o do not go together, or a
// vocabulary would have no folder: its page on standard output or under
// /dev/ or /proc/.
bool planPages(const Options& options, const std::function<bool(const std::string&)>& isDirectory,
               std::vector<PlannedPage>& plan, std::string& error);

// Refuses each page (or vocabulary) that is an input of the run, one of its
// data files, or the page or vocabulary of an input before it.
void refuseOverwrites(platform::FileSystem& fs, const std::vector<std::string>& dataPaths,
                      std::vector<PlannedPage>& plan);

// Whether the run is to make the folder -o names: its value ends in '/' and
// some page not refused goes into it (the folder may exist already).
bool needsOutputFolder(const Options& options, const std::vector<PlannedPage>& plan);

}  // namespace gloss
