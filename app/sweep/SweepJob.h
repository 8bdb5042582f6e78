#pragma once
#include <string>
#include <vector>

#include "app/sweep/SweepOptions.h"

// One match of a sweep: a row of a level table played from a fresh record with one seed.
struct SweepJob {
    static constexpr const char* Campaign = "campaign";
    static constexpr const char* Role = "role";

    std::string Table;  // Campaign or Role
    int Row = 0;
    unsigned Seed = 1;

    // "campaign:12", the value of the worker's --sweep-row flag.
    std::string RowArgument() const { return Table + ":" + std::to_string(Row); }
};

// The matches of a sweep in a fixed order (table, row, seed): the output keeps this order
// whatever the number of workers.
std::vector<SweepJob> SweepJobs(const SweepOptions& options);
