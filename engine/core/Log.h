#pragma once
#include <sstream>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Debug = 0,
                      Info = 1,
                      Warning = 2,
                      Error = 3,
                      Off = 4 };

// Levelled log lines to stderr (and to the log file once LogFile is open). Tests may capture
// them through SetSink.
namespace Log {
void SetLevel(LogLevel level);
LogLevel GetLevel();
// Replaces the output (nullptr restores stderr).
void SetSink(void (*sink)(LogLevel, std::string_view));
void Write(LogLevel level, std::string_view text);

template <typename... Args>
std::string Concat(const Args&... args) {
    std::ostringstream out;
    (out << ... << args);
    return out.str();
}
template <typename... Args>
void Debug(const Args&... args) {
    if (GetLevel() <= LogLevel::Debug) Write(LogLevel::Debug, Concat(args...));
}
template <typename... Args>
void Info(const Args&... args) {
    if (GetLevel() <= LogLevel::Info) Write(LogLevel::Info, Concat(args...));
}
template <typename... Args>
void Warning(const Args&... args) {
    if (GetLevel() <= LogLevel::Warning) Write(LogLevel::Warning, Concat(args...));
}
template <typename... Args>
void Error(const Args&... args) {
    if (GetLevel() <= LogLevel::Error) Write(LogLevel::Error, Concat(args...));
}
}  // namespace Log

}  // namespace engine
