#pragma once
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/audio/AudioClip.h"

namespace engine {

// A sound definition that cannot be rendered; the message says which key is wrong.
class SoundDefinitionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Renders a short JSON definition (tones, noise bursts, sweeps, note tracks, drum patterns) into a
// clip. The format is described in assets/sounds/README.md. Rendering is deterministic: the
// noise is seeded from the clip's name, never from the game's random source.
class SoundSynth {
public:
    static constexpr float MaxLength = 60.f;  // seconds

    // Throws SoundDefinitionError for malformed JSON, unknown keys or values out of range, and for
    // a definition that renders silence.
    static std::shared_ptr<AudioClip> Render(const std::string& name, const std::string& definitionJson);
};

}  // namespace engine
