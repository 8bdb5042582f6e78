/*
 * Filters each line by level, passes it to the log file, then sends it to the sink if one is set
 * and to stderr otherwise.
 */
#include "engine/core/Log.h"

#include <atomic>
#include <cstdio>
#include <mutex>

#include "engine/core/LogFile.h"

namespace engine {
namespace {
std::atomic<LogLevel> level{LogLevel::Info};
std::atomic<void (*)(LogLevel, std::string_view)> sink{nullptr};
std::mutex writeMutex;

const char* LevelName(LogLevel l) {
    switch (l) {
        case LogLevel::Debug: return "debug";
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
        default: return "";
    }
}
}  // namespace

void Log::SetLevel(LogLevel l) { level = l; }
LogLevel Log::GetLevel() { return level; }
void Log::SetSink(void (*s)(LogLevel, std::string_view)) { sink = s; }

void Log::Write(LogLevel l, std::string_view text) {
    // Direct callers of Write are filtered here too; at level Off, Error and everything below it
    // is dropped.
    if (l < level.load()) return;
    LogFile::Write(l, text);
    if (auto s = sink.load()) {
        s(l, text);
        return;
    }
    std::lock_guard lock(writeMutex);
    // The explicit length is needed because a string_view need not end in a null.
    std::fprintf(stderr, "[%s] %.*s\n", LevelName(l), static_cast<int>(text.size()), text.data());
}

}  // namespace engine
