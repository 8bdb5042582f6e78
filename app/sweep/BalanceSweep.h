#pragma once
#include <string>

#include "app/sweep/SweepOptions.h"

// `hideseek --sweep`: plays the chosen rows from fresh records with the autopilot, one worker
// process per match (`program` is this program's path), and writes the sweep's outputs into
// options.OutDir. Returns the exit code: 0 when every match was played, 1 when some were not,
// 2 for a bad row range or an output folder that cannot be written.
int RunSweep(const SweepOptions& options, const std::string& program, const std::string& assetsDir);
