#pragma once
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine::sdk {

// Appends one event per line to a file in the data folder:
// {"name":…,"params":{…},"time":"2024-05-01T12:00:00.000"} (local time from the engine clock).
// Each line is flushed as it is written, so a crash loses nothing written before.
class JsonLineLog {
public:
    static constexpr const char* AnalyticsFile = "analytics.jsonl";
    static constexpr const char* AttributionFile = "attribution.jsonl";

    // Without a data folder (tests, tools) the lines are kept in memory only.
    static void Append(const std::string& fileName, const std::string& name, const nlohmann::ordered_json& params);
    static std::string PathOf(const std::string& fileName);  // "" without a data folder
    // The last lines written for `fileName` while there was no data folder (at most MemoryLimit).
    static std::vector<std::string> MemoryLines(const std::string& fileName);
    static void ClearMemory();
    static constexpr size_t MemoryLimit = 1000;
    static std::string NowIso();
};

}  // namespace engine::sdk
