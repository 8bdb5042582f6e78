/*
 * Turns a worker's printed text into result fields, and those fields back into one ordered JSON
 * object. The table, row and seed are written from Job and not read from the worker, so Job must
 * be filled in separately.
 */
#include "app/sweep/SweepResult.h"

#include <sstream>

#include <nlohmann/json.hpp>

bool SweepResult::ReadWorkerOutput(const std::string& text) {
    std::istringstream lines(text);
    std::string line, last;
    // A later line starting with '{' replaces an earlier one, and other output is skipped.
    while (std::getline(lines, line))
        if (!line.empty() && line.front() == '{') last = line;
    if (last.empty()) {
        Error = "no result line";
        return false;
    }
    try {
        // A missing key throws through at() but falls back to a default through value(). A wrong
        // type throws in both, and IsPlayed is then not set.
        const nlohmann::json j = nlohmann::json::parse(last);
        Map = j.at("map").get<int>();
        Rule = j.at("rule").get<std::string>();
        Character = j.at("character").get<std::string>();
        IsWin = j.at("outcome").get<std::string>() == "win";
        Seconds = j.at("seconds").get<double>();
        Cause = j.value("cause", "");
        Found = j.value("found", 0);
        Total = j.value("total", 0);
        Items = j.value("items", 0);
        Deaths = j.value("deaths", 0);
        Revives = j.value("revives", 0);
    } catch (const nlohmann::json::exception& e) {
        Error = std::string("bad result line: ") + e.what();
        return false;
    }
    IsPlayed = true;
    return true;
}

std::string SweepResult::JsonLine() const {
    nlohmann::ordered_json j;
    j["table"] = Job.Table;
    j["row"] = Job.Row;
    j["seed"] = Job.Seed;
    j["map"] = Map;
    j["rule"] = Rule;
    j["character"] = Character;
    j["outcome"] = IsWin ? "win" : "lose";
    j["seconds"] = Seconds;
    j["cause"] = IsWin ? "" : Cause;
    j["found"] = Found;
    j["total"] = Total;
    j["items"] = Items;
    j["deaths"] = Deaths;
    j["revives"] = Revives;
    return j.dump();
}
