#pragma once
#include <string>

#include "app/sweep/SweepJob.h"

// How one sweep match ended, as its worker printed it.
struct SweepResult {
    SweepJob Job;
    bool IsPlayed = false;  // the worker printed a result line
    std::string Error;      // why not
    int Map = 0;
    std::string Rule;
    std::string Character;
    bool IsWin = false;
    double Seconds = 0;
    std::string Cause;  // of a loss: "seeker", "monster", "trap" or "clock"
    int Found = 0;
    int Total = 0;
    int Items = 0;
    int Deaths = 0;
    int Revives = 0;

    // Reads the last result line of a worker's output; false (and Error) when there is none.
    bool ReadWorkerOutput(const std::string& text);
    // One line of sweep.jsonl.
    std::string JsonLine() const;
};
