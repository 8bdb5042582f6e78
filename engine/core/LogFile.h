#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Log.h"

namespace engine {

// The log's copy on disk, for a player to attach to a bug report: "<folder>/hideseek.log" holds
// this run, "hideseek.log.1" the one before, and so on up to KeptFiles files in all. Every start
// moves the older files one place on; a run whose file grows past the size limit moves on in
// the same way while it runs, so a long session never fills the disk. Lines carry the local time
// and the level; the file gets the lines the log's level lets through.
class LogFile {
public:
    static constexpr const char* FileName = "hideseek.log";
    static constexpr int KeptFiles = 5;
    static constexpr std::uintmax_t DefaultMaxBytes = 4u << 20;

    // Creates the folder (mode 0700) if needed, moves the older files on and opens a new file.
    // False, with the reason, when the folder or the file cannot be had; the log then goes on
    // to stderr only.
    static bool Open(const std::string& folder, std::string& error, std::uintmax_t maxBytes = DefaultMaxBytes);
    static void Close();
    static bool IsOpen();
    static std::string Path();  // "" while closed

    // Called by Log::Write for every line that passes the level.
    static void Write(LogLevel level, std::string_view text);
};

}  // namespace engine
