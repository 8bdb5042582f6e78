/*
 * Writes log lines to a file in a chosen folder and shifts older files along a numbered chain.
 * Open sets the folder and limit, moves the old files on and starts a new one; Write does the same
 * move when a line would pass the limit. All state sits in the variables below under fileMutex,
 * which the public methods take and the helpers expect to be held already.
 */
#include "engine/core/LogFile.h"

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <mutex>

namespace engine {
namespace {

namespace fs = std::filesystem;

std::mutex fileMutex;
std::FILE* file = nullptr;
fs::path folderPath;
std::uintmax_t limit = LogFile::DefaultMaxBytes;
// Bytes put into the current file, newlines included; OpenFresh sets it back to 0.
std::uintmax_t written = 0;

fs::path Numbered(int n) {
    return folderPath /
           (n == 0 ? std::string(LogFile::FileName) : std::string(LogFile::FileName) + "." + std::to_string(n));
}

// hideseek.log -> .1 -> .2 ...; the oldest kept one is dropped.
void MoveOn() {
    std::error_code ec;
    fs::remove(Numbered(LogFile::KeptFiles - 1), ec);
    // Runs from the oldest down so that each target name is already free: with five files kept, .4
    // is removed, .3 becomes .4, and last the unnumbered file becomes .1.
    for (int n = LogFile::KeptFiles - 2; n >= 0; --n)
        if (fs::exists(Numbered(n), ec)) fs::rename(Numbered(n), Numbered(n + 1), ec);
}

bool OpenFresh() {
    // Only the player reads their log: it may hold their name and their folders.
    mode_t old = umask(077);
    file = std::fopen(Numbered(0).c_str(), "w");
    // The mask belongs to the whole process, so it is put back at once, also when the open failed.
    umask(old);
    if (!file) return false;
    std::setvbuf(file, nullptr, _IOLBF, 0);  // a line reaches the file even if the game crashes next
    written = 0;
    return true;
}

const char* LevelName(LogLevel l) {
    switch (l) {
        case LogLevel::Debug:
            return "debug";
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
        default:
            return "";
    }
}

}  // namespace

bool LogFile::Open(const std::string& folder, std::string& error, std::uintmax_t maxBytes) {
    // Close locks fileMutex itself, so it has to finish before the lock below; the mutex is not
    // recursive.
    Close();
    std::lock_guard lock(fileMutex);
    std::error_code ec;
    fs::path dir(folder);
    if (!fs::is_directory(dir, ec)) {
        fs::create_directories(dir.parent_path(), ec);
        // Only the last folder gets mode 0700, and one that already exists keeps its mode. The
        // second check accepts a folder that something else created in the meantime.
        if (::mkdir(dir.c_str(), 0700) != 0 && !fs::is_directory(dir, ec)) {
            error = "cannot create the log folder \"" + folder + "\"";
            return false;
        }
    }
    // Set before MoveOn and OpenFresh, which build their paths from it.
    folderPath = dir;
    limit = maxBytes;
    MoveOn();
    if (!OpenFresh()) {
        error = "cannot write \"" + Numbered(0).string() + "\"";
        return false;
    }
    return true;
}

void LogFile::Close() {
    std::lock_guard lock(fileMutex);
    if (file) std::fclose(file);
    file = nullptr;
}

bool LogFile::IsOpen() {
    std::lock_guard lock(fileMutex);
    return file != nullptr;
}

std::string LogFile::Path() {
    std::lock_guard lock(fileMutex);
    return file ? Numbered(0).string() : std::string();
}

void LogFile::Write(LogLevel level, std::string_view text) {
    std::lock_guard lock(fileMutex);
    if (!file) return;
    auto now = std::chrono::system_clock::now();
    std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    int millis =
        static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000);
    std::tm local{};
    localtime_r(&seconds, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &local);
    char head[48];
    int headLength = std::snprintf(head, sizeof head, "%s.%03d [%s] ", stamp, millis, LevelName(level));
    std::uintmax_t length = static_cast<std::uintmax_t>(std::max(headLength, 0)) + text.size() + 1;
    // Move on before a line that would pass the limit, so the current file ends with the newest line.
    if (written > 0 && written + length > limit) {
        // With a limit of 1000 and 950 written, a 60-byte line lands in a new file. An empty file
        // takes a line of any length, so an oversized one does not cause endless moves.
        std::fclose(file);
        file = nullptr;
        MoveOn();
        // After a failed reopen `file` stays null, so this line and later ones are skipped until
        // Open succeeds.
        if (!OpenFresh()) return;
    }
    std::fprintf(file, "%s%.*s\n", head, static_cast<int>(text.size()), text.data());
    written += length;
}

}  // namespace engine
