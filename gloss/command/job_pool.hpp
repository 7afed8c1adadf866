// The jobs of a run, several at once with -j, and what came of each file,
// told in the order of the files as soon as it and those before it are done:
// its warnings, its failure or its line of figures.
#pragma once

#include <vector>

#include "gloss/command/host_access.hpp"
#include "gloss/command/job.hpp"
#include "gloss/command/messages.hpp"
#include "gloss/command/page_plan.hpp"

namespace gloss {

// Runs a job for each page of the plan not refused, at most jobs at once.
// Returns the exit code: 0 when every file was translated, else 1.
int runJobs(const std::vector<PlannedPage>& plan, const JobSettings& settings, int jobs, Host& host,
            Messages& messages);

}  // namespace gloss
