#pragma once

#include <filesystem>
#include <set>
#include <string>
#include <vector>

// Which top folder may include which: the layering that docs/architecture.md describes, read
// from the `#include "..."` lines of the sources.
namespace include_rules {

// A folder and the folders its files may include (a file directly in game/ follows "game/*"). "game/*" is the game's vocabulary: the headers
// directly in game/ (GameEnum, GameContext, Constants ...), which the layers below the match share.
struct Layer {
    std::string Folder;
    std::set<std::string> MayInclude;
};

// Folders not listed (tests, bench, tools) may include anything.
inline const std::vector<Layer> Layers = {
    {"engine", {"engine"}},
    {"framework", {"engine", "framework"}},
    {"data", {"engine", "framework", "data", "game/*"}},
    {"services", {"engine", "framework", "data", "services", "game/*"}},
    {"game/*", {"engine", "framework", "data", "game/*"}},
    {"game", {"engine", "framework", "data", "services", "game/*", "game"}},
    {"ui", {"engine", "framework", "data", "services", "game/*", "game", "ui"}},
    {"app", {"engine", "framework", "data", "services", "game/*", "game", "ui", "app"}},
};

// Files allowed to break their layer's rule for now, each with the include it may still make,
// while their code moves (the check fails while an entry is no longer needed, so the list only
// shrinks). Empty: every folder keeps its layer.
struct PendingException {
    std::string File;
    std::string IncludedFolder;
};
inline const std::vector<PendingException> PendingExceptions = {};

struct Include {
    std::string File;  // relative to the source root
    int Line = 0;
    std::string Target;  // as resolved: relative to the source root
};

// Every quoted include of the files under `root`'s layer folders. Paths are resolved as the
// compiler does for this tree: from the root, or beside the including file when written
// relative ("../x.h", "x.h").
std::vector<Include> ReadIncludes(const std::filesystem::path& root);

// The unit an include names: its top folder, or "game/*" for a header directly in game/.
std::string UnitOf(const std::string& path);

// One message per include that breaks the rules, pending exceptions left out. Besides the layers:
// an engine module's detail/ folder is its own (engine/<module>/detail/ is included only from
// engine/<module>/, and from the tests).
std::vector<std::string> Violations(const std::vector<Include>& includes,
                                    const std::vector<PendingException>& pending = PendingExceptions);

// The engine modules (engine/<module>/) that include each other round in a circle, one message
// per circle ("core -> scene -> core"); none when they form layers.
std::vector<std::string> EngineModuleCycles(const std::vector<Include>& includes);

// Pending exceptions that no include needs any more.
std::vector<std::string> StaleExceptions(const std::vector<Include>& includes,
                                         const std::vector<PendingException>& pending = PendingExceptions);

}  // namespace include_rules
