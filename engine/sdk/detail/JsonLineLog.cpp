/*
 * Writes events as one JSON object per line, to a file in the data folder or, when there is no
 * data folder, to a bounded list in memory kept per file name. Append builds the line and picks
 * the target by whether PathOf returns an empty path.
 */
#include "engine/sdk/detail/JsonLineLog.h"

#include <cstdio>
#include <deque>
#include <map>
#include <mutex>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"

namespace engine::sdk {

namespace {
// Guards the memory map only.
std::mutex memoryMutex;
std::map<std::string, std::deque<std::string>> memory;
}  // namespace

std::string JsonLineLog::PathOf(const std::string& fileName) {
    const std::string& dir = Application::DataPath();
    return dir.empty() ? std::string() : (std::filesystem::path(dir) / fileName).string();
}

std::vector<std::string> JsonLineLog::MemoryLines(const std::string& fileName) {
    std::lock_guard lock(memoryMutex);
    auto it = memory.find(fileName);
    // Copies under the lock, so the caller's lines don't change with later appends.
    return it == memory.end() ? std::vector<std::string>{} : std::vector<std::string>(it->second.begin(), it->second.end());
}

void JsonLineLog::ClearMemory() {
    std::lock_guard lock(memoryMutex);
    memory.clear();
}

std::string JsonLineLog::NowIso() {
    DateTime t = Clock::Now();
    char text[32];
    // Gives text such as 2024-01-02T03:04:05.678, with no time zone mark.
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03d", t.Year, t.Month, t.Day, t.Hour, t.Minute,
                  t.Second, t.Millisecond);
    return text;
}

void JsonLineLog::Append(const std::string& fileName, const std::string& name, const nlohmann::ordered_json& params) {
    nlohmann::ordered_json line;
    line["name"] = name;
    // Null becomes {}, so an event without parameters still has an object there.
    line["params"] = params.is_null() ? nlohmann::ordered_json::object() : params;
    line["time"] = NowIso();
    // Text from players may hold broken UTF-8: replace it rather than lose the line.
    std::string text = line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    std::string path = PathOf(fileName);
    if (path.empty()) {
        std::lock_guard lock(memoryMutex);
        auto& lines = memory[fileName];
        lines.push_back(std::move(text));
        // Each call adds one line, so dropping the oldest one is enough to keep the limit.
        if (lines.size() > MemoryLimit) lines.pop_front();
        return;
    }
    // Binary mode keeps line ends as a single '\n' on every platform.
    std::ofstream out(path, std::ios::app | std::ios::binary);
    if (!out) {
        Log::Error("Cannot append to ", path);
        return;
    }
    out << text << '\n';
    // Flushed before the check, so that a failed write shows in the stream's state.
    out.flush();
    if (!out) Log::Error("Cannot append to ", path);
}

}  // namespace engine::sdk
