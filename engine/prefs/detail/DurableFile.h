#pragma once
#include <string>
#include <string_view>

namespace engine {

// POSIX file operations for files that must survive a crash or a power cut at any moment.
// Failures come back as false with a readable reason; nothing throws.
class DurableFile {
public:
    enum class MoveResult { Moved,
                            TargetExists,
                            Failed };

    // Writes a temporary file of its own ("<path>.tmp-<pid>-<n>", created exclusively, so no other
    // writer can truncate it) and syncs it, keeps the current file as "<path>.bak" (unless
    // keepBackup is false), renames the temporary over `path` and syncs the folder.
    static bool Replace(const std::string& path, std::string_view bytes, std::string& error, bool keepBackup = true);
    // Reads the whole file; a file larger than maxBytes is refused without being read.
    static bool ReadAll(const std::string& path, std::string& bytes, std::string& error,
                        size_t maxBytes = static_cast<size_t>(-1));
    // Creates `path` (which must not exist) with `bytes`, synced, and syncs its folder.
    static bool WriteNew(const std::string& path, std::string_view bytes, std::string& error);
    // The prefix of the temporary files Replace makes for `path`.
    static std::string TemporaryPrefix(const std::string& path);
    // Renames `from` to `to` only if `to` does not exist; never replaces a file.
    static MoveResult MoveNoReplace(const std::string& from, const std::string& to, std::string& error);
    static bool SyncFolderOf(const std::string& path, std::string& error);
};

}  // namespace engine
