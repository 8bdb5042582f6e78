#pragma once
#include <string>
#include <string_view>

namespace engine {

// POSIX file operations for files that must survive a crash or a power cut at any moment.
// Failures come back as false with a readable reason; nothing throws.
class DurableFile {
public:
    enum class MoveResult { Moved, TargetExists, Failed };

    // Writes "<path>.tmp" and syncs it, keeps the current file as "<path>.bak", renames the
    // temporary over `path` and syncs the folder.
    static bool Replace(const std::string& path, std::string_view bytes, std::string& error);
    static bool ReadAll(const std::string& path, std::string& bytes, std::string& error);
    // Renames `from` to `to` only if `to` does not exist; never replaces a file.
    static MoveResult MoveNoReplace(const std::string& from, const std::string& to, std::string& error);
    static bool SyncFolderOf(const std::string& path, std::string& error);
};

}  // namespace engine
