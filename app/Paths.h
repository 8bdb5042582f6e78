#pragma once
#include <string>

// Where the program finds its assets and keeps its data.
namespace Paths {
std::string ExecutableDir();
// --assets, else assets/ beside the program (build tree), else ../share/hideseek/assets (install).
std::string FindAssets(const std::string& requested);
// --data-dir, else $XDG_DATA_HOME/hideseek, else ~/.local/share/hideseek.
std::string DataDir(const std::string& requested);
}  // namespace Paths
