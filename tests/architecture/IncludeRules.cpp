/*
 * Turns the quoted includes of a source tree into a list of file, line and resolved target, and
 * judges that list against the layer table. ReadIncludes is the one step that touches the disk;
 * the checks work on the list alone, so they can be run in any order. They classify paths purely
 * by their text, which is why both file and target must be relative to the root and use forward
 * slashes. StaleExceptions runs Violations again on single includes to learn whether an exception
 * still hides something.
 */
#include "architecture/IncludeRules.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <regex>

namespace include_rules {

namespace fs = std::filesystem;

namespace {

// Null means that no rule binds the unit, as for tests. The pointer is into the global table and
// stays valid.
const Layer* LayerOf(const std::string& unit) {
    for (const Layer& layer : Layers)
        if (layer.Folder == unit) return &layer;
    return nullptr;
}

bool IsPending(const Include& inc, const std::vector<PendingException>& pending) {
    const std::string target = UnitOf(inc.Target);
    for (const PendingException& p : pending)
        if (p.File == inc.File && p.IncludedFolder == target) return true;
    return false;
}

// "physics" for "engine/physics/detail/X.h", else "".
std::string DetailModuleOf(const std::string& path) {
    if (!path.starts_with("engine/")) return "";
    // 7 is the length of "engine/". In "engine/physics/detail/X.h" the next slash is at 14, where
    // the 8 characters of "/detail/" must follow, and the 7 characters between are "physics".
    size_t slash = path.find('/', 7);
    if (slash == std::string::npos || path.compare(slash, 8, "/detail/") != 0) return "";
    return path.substr(7, slash - 7);
}

// "core" for "engine/core/World.h", else "".
std::string EngineModuleOf(const std::string& path) {
    if (!path.starts_with("engine/")) return "";
    size_t slash = path.find('/', 7);
    // A file directly in engine/ has no second slash and so belongs to no module.
    return slash == std::string::npos ? "" : path.substr(7, slash - 7);
}

}  // namespace

std::string UnitOf(const std::string& path) {
    size_t slash = path.find('/');
    // A bare name such as "imgui.h" has no unit, and Violations passes over it.
    if (slash == std::string::npos) return "";
    std::string top = path.substr(0, slash);
    if (top == "game" && path.find('/', slash + 1) == std::string::npos) return "game/*";
    return top;
}

std::vector<Include> ReadIncludes(const fs::path& root) {
    // The anchor allows only blanks before the #, so an include behind // is not counted, and
    // neither is one in angle brackets. Preprocessor conditions are not evaluated: an include
    // under #if counts either way.
    static const std::regex quoted(R"re(^\s*#\s*include\s*"([^"]+)")re");
    std::vector<Include> out;
    for (const Layer& layer : Layers) {
        if (layer.Folder.find('*') != std::string::npos || !fs::is_directory(root / layer.Folder)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(root / layer.Folder)) {
            const std::string ext = entry.path().extension().string();
            if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp" && ext != ".inl")) continue;
            const std::string file = entry.path().lexically_relative(root).generic_string();
            std::ifstream in(entry.path());
            std::string text;
            std::smatch m;
            for (int line = 1; std::getline(in, text); ++line) {
                if (!std::regex_search(text, m, quoted)) continue;
                const std::string written = m[1].str();
                // The compiler looks beside the including file first, then from the root.
                fs::path beside = entry.path().parent_path() / written;
                // A path with ./ or ../ counts as relative even if its file is absent, but a plain
                // name only if a file of that name lies beside the includer. From
                // engine/core/C.cpp, "../../ui/hud/H.h" becomes "ui/hud/H.h".
                bool relative = written.starts_with("./") || written.starts_with("../") || fs::exists(beside);
                std::string target = relative ? beside.lexically_normal().lexically_relative(root).generic_string()
                                              : fs::path(written).lexically_normal().generic_string();
                out.push_back({file, line, target});
            }
        }
    }
    // Directory iteration has no fixed order; sorting keeps the messages the same from run to run.
    std::sort(out.begin(), out.end(), [](const Include& a, const Include& b) {
        return a.File != b.File ? a.File < b.File : a.Line < b.Line;
    });
    return out;
}

std::vector<std::string> Violations(const std::vector<Include>& includes, const std::vector<PendingException>& pending) {
    std::vector<std::string> out;
    for (const Include& inc : includes) {
        const Layer* layer = LayerOf(UnitOf(inc.File));
        if (!layer) continue;
        const std::string target = UnitOf(inc.Target);
        // Files outside the source tree's folders (system or third-party headers) are not ours to order.
        if (target.empty() || target.starts_with("..")) continue;
        // This comes before the layer test because the layers would let one engine module include
        // another's detail/. Pending exceptions are not consulted here, so they cannot excuse it.
        if (const std::string module = DetailModuleOf(inc.Target);
            !module.empty() && !inc.File.starts_with("engine/" + module + "/")) {
            out.push_back(inc.File + ":" + std::to_string(inc.Line) + " includes \"" + inc.Target +
                          "\": only engine/" + module + "/ may include its detail/");
            continue;
        }
        if (layer->MayInclude.contains(target) || IsPending(inc, pending)) continue;
        out.push_back(inc.File + ":" + std::to_string(inc.Line) + " includes \"" + inc.Target + "\": " + layer->Folder +
                      " must not include " + target);
    }
    return out;
}

std::vector<std::string> EngineModuleCycles(const std::vector<Include>& includes) {
    // For each module, the other modules it includes; includes within a module are left out, or it
    // would form a circle with itself.
    std::map<std::string, std::set<std::string>> uses;
    for (const Include& inc : includes) {
        std::string from = EngineModuleOf(inc.File), to = EngineModuleOf(inc.Target);
        if (!from.empty() && !to.empty() && from != to) uses[from].insert(to);
    }
    // Depth-first; a module met again while still on the path closes a circle.
    std::vector<std::string> out, path;
    std::map<std::string, int> state;  // 1 on the path, 2 done
    std::function<void(const std::string&)> visit = [&](const std::string& m) {
        state[m] = 1;
        path.push_back(m);
        // Looking up a module that includes nothing adds an empty entry while the loop at the
        // bottom walks the same map. std::map keeps iterators valid on insertion; a hash map might
        // not.
        for (const std::string& next : uses[m]) {
            // The circle is the part of the path from the repeated module on: with core, tween,
            // scene on the path and core met again, it reads "core -> tween -> scene -> core".
            // Done modules are not entered again, so circles that share modules may not all be
            // listed, but a graph with a circle gives at least one message.
            if (state[next] == 1) {
                std::string circle;
                for (auto it = std::find(path.begin(), path.end(), next); it != path.end(); ++it) circle += *it + " -> ";
                out.push_back(circle + next);
            } else if (state[next] == 0) {
                visit(next);
            }
        }
        path.pop_back();
        state[m] = 2;
    };
    for (const auto& [m, _] : uses)
        if (state[m] == 0) visit(m);
    return out;
}

std::vector<std::string> StaleExceptions(const std::vector<Include>& includes,
                                         const std::vector<PendingException>& pending) {
    std::vector<std::string> out;
    for (const PendingException& p : pending) {
        // Tested alone, so that another exception for the same file cannot make this one look
        // used.
        const std::vector<PendingException> just{p};
        bool used = std::any_of(includes.begin(), includes.end(), [&](const Include& inc) {
            // Violations gets no exceptions here; otherwise the exception would hide the very
            // breach that shows it is needed.
            return inc.File == p.File && IsPending(inc, just) && !Violations({inc}, {}).empty();
        });
        if (!used) out.push_back(p.File + " no longer includes " + p.IncludedFolder + "/: remove it from PendingExceptions");
    }
    return out;
}

}  // namespace include_rules
