/*
 * Finds sound clips by name, rendering them from JSON definitions on first use and caching the
 * result. Clips given to Add take precedence over definitions on disk. Load throws on failure,
 * while Get wraps it, logs the error and remembers the name so that later calls return null
 * without trying again. All functions that use the cache reach it through State, which first
 * checks that it still belongs to the current assets root.
 */
#include "engine/audio/AudioClips.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "engine/audio/detail/SoundSynth.h"
#include "engine/core/Log.h"
#include "engine/scene/Resources.h"
#include "engine/core/ModuleResets.h"

namespace engine {
namespace {
struct Cache {
    std::string Root;  // assets root the synthesised clips came from
    std::map<std::string, std::shared_ptr<const AudioClip>> Synthesised;
    std::map<std::string, std::shared_ptr<const AudioClip>> Added;
    std::set<std::string> Failed;
};

Cache& State() {
    static Cache cache;
    // Tests and tools switch the assets folder; clips of the old one no longer apply.
    if (cache.Root != Resources::AssetsRoot()) {
        cache.Root = Resources::AssetsRoot();
        cache.Synthesised.clear();
        cache.Failed.clear();
    }
    return cache;
}

std::string DefinitionPath(const std::string& name) { return AudioClips::Folder() + "/" + name + ".json"; }
}  // namespace

std::string AudioClips::Folder() { return Resources::AssetsRoot() + "/sounds"; }

bool AudioClips::IsValidName(const std::string& name) {
    // Slashes fail the character test and ".." is refused, so a name stays a single file inside
    // the sounds folder. "ui.click-1" passes, "ui/click" does not.
    if (name.empty() || name.size() > 128 || name.find("..") != std::string::npos) return false;
    return std::all_of(name.begin(), name.end(),
                       [](unsigned char c) { return std::isalnum(c) || c == '_' || c == '-' || c == '.'; });
}

// Does not look at Failed, so a direct call tries again after an earlier failure, and success
// clears the mark for Get.
std::shared_ptr<const AudioClip> AudioClips::Load(const std::string& name) {
    if (!IsValidName(name)) throw std::runtime_error("\"" + name + "\" is not a clip name");
    Cache& cache = State();
    if (auto it = cache.Added.find(name); it != cache.Added.end()) return it->second;
    if (auto it = cache.Synthesised.find(name); it != cache.Synthesised.end()) return it->second;
    const std::string path = DefinitionPath(name);
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("no sound definition " + path);
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) throw std::runtime_error("cannot read " + path);
    std::shared_ptr<const AudioClip> clip = SoundSynth::Render(name, text.str());
    cache.Synthesised[name] = clip;
    cache.Failed.erase(name);
    return clip;
}

std::shared_ptr<const AudioClip> AudioClips::Get(const std::string& name) {
    Cache& cache = State();
    if (auto it = cache.Added.find(name); it != cache.Added.end()) return it->second;
    if (auto it = cache.Synthesised.find(name); it != cache.Synthesised.end()) return it->second;
    // The mark lasts until a Load succeeds, the assets root changes or UnloadAll runs. Until then
    // a corrected definition is not noticed here.
    if (cache.Failed.count(name)) return nullptr;
    try {
        return Load(name);
    } catch (const std::exception& e) {
        Log::Error("Audio clip \"", name, "\": ", e.what());
        cache.Failed.insert(name);
        return nullptr;
    }
}

// Looks for the file without rendering it, so a broken definition counts as existing until Get has
// failed on it.
bool AudioClips::Exists(const std::string& name) {
    if (!IsValidName(name)) return false;
    Cache& cache = State();
    if (cache.Added.count(name) || cache.Synthesised.count(name)) return true;
    if (cache.Failed.count(name)) return false;
    std::error_code ec;
    return std::filesystem::is_regular_file(DefinitionPath(name), ec);
}

std::vector<std::string> AudioClips::Names() {
    std::set<std::string> names;
    for (const auto& [name, clip] : State().Added) names.insert(name);
    std::error_code ec;
    // With the error code, a missing folder gives an empty loop and not an exception.
    for (const auto& entry : std::filesystem::directory_iterator(Folder(), ec)) {
        const std::filesystem::path& p = entry.path();
        // The stem drops only the last extension: "ui.click.json" is listed as "ui.click". The set
        // sorts the names and merges those that are both added and on disk.
        if (entry.is_regular_file(ec) && p.extension() == ".json" && IsValidName(p.stem().string()))
            names.insert(p.stem().string());
    }
    return {names.begin(), names.end()};
}

int AudioClips::LoadAll() {
    int ready = 0;
    for (const std::string& name : Names())
        if (Get(name)) ++ready;
    return ready;
}

void AudioClips::Add(std::shared_ptr<const AudioClip> clip) {
    if (!clip) return;
    // Replaces an earlier clip of that name; code still holding the old pointer keeps the old clip
    // alive.
    State().Added[clip->Name()] = std::move(clip);
}

void AudioClips::UnloadAll() {
    Cache& cache = State();
    cache.Synthesised.clear();
    cache.Added.clear();
    cache.Failed.clear();
}


// The cache is a static that outlives the world, so it needs this explicit reset.
REGISTER_MODULE_RESET(audio, AfterWorld, [] { AudioClips::UnloadAll(); });

}  // namespace engine
