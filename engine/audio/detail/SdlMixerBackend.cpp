/*
 * Plays clips on SDL_mixer channels and maps voice ids to those channels in both directions. Play
 * turns the clip into a cached chunk, starts it on a free channel and records the pair; Stop,
 * SetVolume and IsVoicePlaying find the channel through ChannelOf, which rejects ids whose channel
 * has moved on to a newer voice. A finished voice keeps its entries until its channel is reused or
 * Stop is called, so whether it still sounds is asked of the mixer.
 */
#include "engine/audio/detail/SdlMixerBackend.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {
namespace {
constexpr int InitialChannels = 32;
constexpr int MaxChannels = 256;

bool TryOpen(int sampleRate) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (Mix_OpenAudio(sampleRate, AUDIO_S16SYS, 2, 1024) == 0) return true;
    // Undoes the successful init, so that a retry initialises audio afresh and can pick up another
    // driver.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
}

// MIX_MAX_VOLUME is 128, so 0.5 becomes 64.
int MixVolume(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.f, 1.f) * MIX_MAX_VOLUME)); }
}  // namespace

std::unique_ptr<SdlMixerBackend> SdlMixerBackend::Open(int sampleRate) {
    if (!TryOpen(sampleRate)) {
        Log::Warning("Audio device could not be opened (", SDL_GetError(), "); using the dummy driver");
        // The override beats an SDL_AUDIODRIVER setting that names a driver this machine lacks.
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        if (!TryOpen(sampleRate)) {
            Log::Error("Audio: even the dummy driver failed: ", SDL_GetError());
            return nullptr;
        }
    }
    const char* driver = SDL_GetCurrentAudioDriver();
    auto backend = std::unique_ptr<SdlMixerBackend>(new SdlMixerBackend(driver ? driver : "unknown"));
    backend->AllocateChannels(InitialChannels);
    return backend;
}

SdlMixerBackend::SdlMixerBackend(std::string driver) : _driver(std::move(driver)) {}

SdlMixerBackend::~SdlMixerBackend() {
    // Channels stop before their chunks are freed, and the chunks go before Mix_CloseAudio, since
    // the mixer should still be open when they are freed.
    Mix_HaltChannel(-1);
    for (auto& [clip, cached] : _chunks) Mix_FreeChunk(cached.Chunk);
    _chunks.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::string SdlMixerBackend::Name() const { return "sdl_mixer (" + _driver + ")"; }

void SdlMixerBackend::AllocateChannels(int count) {
    // The mixer returns the count it really has; the table follows it, and new channels start with
    // voice 0.
    count = Mix_AllocateChannels(count);
    _channelVoice.resize(static_cast<size_t>(count), 0);
}

Mix_Chunk* SdlMixerBackend::ChunkFor(const std::shared_ptr<const AudioClip>& clip) {
    // Chunks stay cached until the backend is destroyed, so a clip that loaded is encoded once
    // however often it plays.
    if (auto it = _chunks.find(clip.get()); it != _chunks.end()) return it->second.Chunk;
    std::vector<uint8_t> wav = clip->EncodeWav();
    // The mixer converts to the device format and copies the data, so the buffer can go.
    Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
    if (!chunk) {
        Log::Error("Audio: clip \"", clip->Name(), "\" could not be loaded: ", Mix_GetError());
        return nullptr;
    }
    _chunks.emplace(clip.get(), CachedChunk{clip, chunk});
    return chunk;
}

VoiceId SdlMixerBackend::Play(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) {
    if (!clip || clip->SampleCount() == 0) return 0;
    Mix_Chunk* chunk = ChunkFor(clip);
    if (!chunk) return 0;
    // Channel -1 asks for the first free one; a loop count of -1 repeats without end and 0 plays
    // once.
    int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    // Doubling takes 32 channels to 64, 128 and then 256, where growth stops.
    if (channel < 0 && ChannelCount() < MaxChannels) {
        // Every channel busy: grow rather than drop the sound.
        AllocateChannels(std::min(MaxChannels, ChannelCount() * 2));
        channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    }
    if (channel < 0) {
        Log::Warning("Audio: no free channel for \"", clip->Name(), "\"");
        return 0;
    }
    // A channel keeps the volume of its last voice, so each start sets it.
    Mix_Volume(channel, MixVolume(volume));
    VoiceId id = NewVoiceId();
    VoiceId previous = _channelVoice[static_cast<size_t>(channel)];
    // Forgetting the finished voice that held this channel keeps _voiceChannel no larger than the
    // channel count.
    if (previous) _voiceChannel.erase(previous);
    _channelVoice[static_cast<size_t>(channel)] = id;
    _voiceChannel[id] = channel;
    return id;
}

int SdlMixerBackend::ChannelOf(VoiceId voice) const {
    auto it = _voiceChannel.find(voice);
    if (it == _voiceChannel.end()) return -1;
    // A channel that has since started another voice no longer belongs to this one.
    return _channelVoice[static_cast<size_t>(it->second)] == voice ? it->second : -1;
}

void SdlMixerBackend::Stop(VoiceId voice) {
    int channel = ChannelOf(voice);
    if (channel >= 0) {
        Mix_HaltChannel(channel);
        _channelVoice[static_cast<size_t>(channel)] = 0;
    }
    _voiceChannel.erase(voice);
}

void SdlMixerBackend::SetVolume(VoiceId voice, float volume) {
    int channel = ChannelOf(voice);
    if (channel >= 0) Mix_Volume(channel, MixVolume(volume));
}

bool SdlMixerBackend::IsVoicePlaying(VoiceId voice) const {
    int channel = ChannelOf(voice);
    return channel >= 0 && Mix_Playing(channel) != 0;
}

int SdlMixerBackend::ActiveVoiceCount() const { return Mix_Playing(-1); }

}  // namespace engine
