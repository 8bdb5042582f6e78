#pragma once
#include <string>

// What a balance sweep plays and where it writes.
struct SweepOptions {
    int FirstRow = 0;      // campaign rows, both ends included
    int LastRow = -1;      // -1: the last campaign row
    bool IsRoles = false;  // every row of the role table as well
    int Seeds = 3;         // matches per row, seeds 1 to Seeds
    int Jobs = 1;          // worker processes; 0: one per core
    std::string OutDir;
};
