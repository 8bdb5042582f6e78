/*
 * Lists the matches to play, campaign rows first and then, if asked for, the whole role table.
 */
#include "app/sweep/SweepJob.h"

#include "game/LevelModels.h"

std::vector<SweepJob> SweepJobs(const SweepOptions& options) {
    std::vector<SweepJob> jobs;
    const int campaignRows = static_cast<int>(LevelModels::DataList().size());
    const int last = options.LastRow < 0 ? campaignRows - 1 : options.LastRow;
    auto add = [&](const char* table, int first, int lastRow) {
        // Rows 0 to 1 with 3 seeds give six jobs: row 0 with seeds 1, 2, 3, then row 1. An empty
        // role table adds none.
        for (int row = first; row <= lastRow; ++row)
            for (int seed = 1; seed <= options.Seeds; ++seed) jobs.push_back({table, row, static_cast<unsigned>(seed)});
    };
    add(SweepJob::Campaign, options.FirstRow, last);
    if (options.IsRoles) add(SweepJob::Role, 0, static_cast<int>(LevelModels::DataRoleList().size()) - 1);
    return jobs;
}
