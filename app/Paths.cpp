/*
 * Works out the program's folders: an explicit request wins unchecked, then come places derived
 * from the executable or the environment, then a fixed fallback.
 */
#include "app/Paths.h"

#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

std::string Paths::ExecutableDir() {
    std::error_code ec;
    // On Linux this link names the running binary, whatever the working directory. The error_code
    // overload reports failure without throwing, and "." then stands in.
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string(".") : exe.parent_path().string();
}

std::string Paths::FindAssets(const std::string& requested) {
    if (!requested.empty()) return requested;
    fs::path dir = ExecutableDir();
    for (fs::path candidate : {dir / "assets", dir / ".." / "share" / "hideseek" / "assets"}) {
        std::error_code ec;
        // The scenes folder inside marks a real assets folder, so an unrelated or empty "assets"
        // is passed over.
        if (fs::is_directory(candidate / "scenes", ec)) return fs::weakly_canonical(candidate, ec).string();
    }
    return "assets";
}

std::string Paths::FindCatalogues() {
    fs::path dir = ExecutableDir();
    for (fs::path candidate : {dir / "locale", dir / ".." / "share" / "locale"}) {
        std::error_code ec;
        if (fs::is_regular_file(candidate / "en" / "LC_MESSAGES" / "hideseek.mo", ec))
            return fs::weakly_canonical(candidate, ec).string();
    }
    return (dir / ".." / "share" / "locale").string();
}

std::string Paths::DataDir(const std::string& requested) {
    if (!requested.empty()) return requested;
    // A variable set to empty counts as unset; otherwise the path would become "/hideseek" at the
    // root.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/hideseek";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/hideseek";
    return ".hideseek";
}

std::string Paths::LogDir(const std::string& requestedDataDir) {
    if (!requestedDataDir.empty()) return requestedDataDir + "/logs";
    if (const char* xdg = std::getenv("XDG_STATE_HOME"); xdg && *xdg) return std::string(xdg) + "/hideseek";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/state/hideseek";
    return ".hideseek/logs";
}
