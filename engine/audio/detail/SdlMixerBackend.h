#pragma once
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioDevice.h"

struct Mix_Chunk;

namespace engine {

// Sound through SDL_mixer: every voice is a mixer channel, every clip a chunk loaded from memory.
class SdlMixerBackend : public AudioDevice {
public:
    // Opens the audio device. When the configured driver cannot be opened it retries with SDL's
    // "dummy" driver (no sound, but the mixer runs); nullptr when even that fails.
    static std::unique_ptr<SdlMixerBackend> Open(int sampleRate = 44100);
    ~SdlMixerBackend() override;

    std::string Name() const override;
    VoiceId Play(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) override;
    void Stop(VoiceId voice) override;
    void SetVolume(VoiceId voice, float volume) override;
    bool IsVoicePlaying(VoiceId voice) const override;
    int ActiveVoiceCount() const override;

    // The SDL audio driver actually in use ("pulseaudio", "alsa", "dummy" ...).
    const std::string& DriverName() const { return _driver; }
    int ChannelCount() const { return static_cast<int>(_channelVoice.size()); }

private:
    explicit SdlMixerBackend(std::string driver);
    Mix_Chunk* ChunkFor(const std::shared_ptr<const AudioClip>& clip);
    int ChannelOf(VoiceId voice) const;
    void AllocateChannels(int count);

    struct CachedChunk {
        std::shared_ptr<const AudioClip> Clip;  // keeps the clip (and its address) alive
        Mix_Chunk* Chunk;
    };
    std::string _driver;
    std::unordered_map<const AudioClip*, CachedChunk> _chunks;
    std::vector<VoiceId> _channelVoice;  // which voice last started on each channel
    std::unordered_map<VoiceId, int> _voiceChannel;
};

}  // namespace engine
