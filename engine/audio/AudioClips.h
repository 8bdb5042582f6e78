#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

// Clips by name. A name is a definition file <assets>/sounds/<name>.json, synthesised the first
// time the clip is asked for and kept; code may also add clips of its own.
class AudioClips {
public:
    // nullptr when there is no such clip or its definition is broken (the reason is logged once).
    static std::shared_ptr<const AudioClip> Get(const std::string& name);
    // Synthesises the clip, throwing SoundDefinitionError (or std::runtime_error for a missing or
    // unreadable file) instead of logging; for content checks and tools.
    static std::shared_ptr<const AudioClip> Load(const std::string& name);
    // A clip or a definition file by that name, unless the definition already failed to render
    // (nothing is synthesised to answer).
    static bool Exists(const std::string& name);
    // Every definition in the folder and every added clip, sorted.
    static std::vector<std::string> Names();
    // Synthesises every definition now; returns how many clips are ready. Errors are logged.
    static int LoadAll();
    // Adds (or replaces) a clip made in code; it stays until UnloadAll.
    static void Add(std::shared_ptr<const AudioClip> clip);
    static void UnloadAll();

    static std::string Folder();  // <assets>/sounds
    // Clip names are file names: letters, digits, '_', '-' and '.', no "..".
    static bool IsValidName(const std::string& name);
};

}  // namespace engine
