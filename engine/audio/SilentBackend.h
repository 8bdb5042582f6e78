#pragma once
#include <functional>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace engine {

// A device that makes no sound but keeps track of its voices by time: used headless, in CI and in
// tests, and whenever no real device can be opened.
class SilentBackend : public AudioDevice {
public:
    // `clock` gives seconds; by default the audio timeline (AudioSystem::Now).
    explicit SilentBackend(std::function<double()> clock = {});

    std::string Name() const override { return "silent"; }
    VoiceId Play(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) override;
    void Stop(VoiceId voice) override;
    void SetVolume(VoiceId voice, float volume) override;
    bool IsVoicePlaying(VoiceId voice) const override;
    int ActiveVoiceCount() const override;

    // Inspection for tests.
    int PlayCount() const { return _playCount; }
    // Voices still sounding, oldest first.
    std::vector<VoiceId> ActiveVoices() const;
    // The voice's current volume, or -1 for a voice the device does not hold.
    float VoiceVolume(VoiceId voice) const;
    // The clip name of the voice, or "" for a voice the device does not hold.
    std::string VoiceClip(VoiceId voice) const;

private:
    struct Voice {
        std::shared_ptr<const AudioClip> Clip;
        double StartTime;
        float Volume;
        bool Loop;
    };
    double Now() const;
    bool Sounding(const Voice& v) const;

    std::function<double()> _clock;
    std::unordered_map<VoiceId, Voice> _voices;
    int _playCount = 0;
};

}  // namespace engine
