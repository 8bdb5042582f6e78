#pragma once
#include <string>

// Where the program finds its assets and keeps its data.
namespace Paths {
std::string ExecutableDir();
// --assets, else assets/ beside the program (build tree), else ../share/hideseek/assets (install).
std::string FindAssets(const std::string& requested);
// The compiled language catalogues: locale/ beside the program (build tree), else
// ../share/locale (install).
std::string FindCatalogues();
// --data-dir, else $XDG_DATA_HOME/hideseek, else ~/.local/share/hideseek.
std::string DataDir(const std::string& requested);
// The log files' folder: <--data-dir>/logs when a data folder is given (a run kept apart keeps its
// logs apart too), else $XDG_STATE_HOME/hideseek, else ~/.local/state/hideseek.
std::string LogDir(const std::string& requestedDataDir);
}  // namespace Paths
