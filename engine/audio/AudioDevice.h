#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"

namespace engine {

// One playing instance of a clip on a device; 0 means "none".
using VoiceId = uint32_t;

// Where sound comes out. Sources keep their own timeline; a device only renders voices, so the
// game behaves the same whether or not anything can be heard.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;

    virtual std::string Name() const = 0;
    // Starts `clip` now at `volume` (0..1); 0 when it could not be started.
    virtual VoiceId Play(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    // What the device itself reports for the voice.
    virtual bool IsVoicePlaying(VoiceId voice) const = 0;
    virtual int ActiveVoiceCount() const = 0;

protected:
    // Ids are unique across devices, so a voice of a replaced device never names a new one.
    static VoiceId NewVoiceId();
};

}  // namespace engine
