#pragma once
#include "engine/audio/AudioGroup.h"

namespace engine {

// The volume of each group, 0..1 (1 at start), multiplied into every source of the group; a
// change reaches sounding voices on the next frame.
class AudioMixer {
public:
    static float Volume(AudioGroup group);
    // Clamped to 0..1.
    static void SetVolume(AudioGroup group, float volume);
    static void ResetForTests();
};

}  // namespace engine
