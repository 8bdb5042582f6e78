/*
 * Simulates playback by noting when each voice started and comparing that with the clock and the
 * clip's length. The voice queries go through Sounding, so a voice ends without any callback; its
 * entry stays in the map until a later Play sweeps it out or Stop erases it.
 */
#include "engine/audio/SilentBackend.h"

#include <algorithm>

#include "engine/audio/AudioSystem.h"

namespace engine {

SilentBackend::SilentBackend(std::function<double()> clock) : _clock(std::move(clock)) {}

double SilentBackend::Now() const { return _clock ? _clock() : AudioSystem::Now(); }

// A 2 s clip started at 5 sounds while the clock reads less than 7; a looping voice sounds until
// Stop.
bool SilentBackend::Sounding(const Voice& v) const { return v.Loop || Now() < v.StartTime + v.Clip->Length(); }

VoiceId SilentBackend::Play(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) {
    // Refused clips get no entry and do not add to _playCount.
    if (!clip || clip->SampleCount() == 0) return 0;
    // Finished voices are dropped here so the table stays small over a long run.
    std::erase_if(_voices, [this](const auto& entry) { return !Sounding(entry.second); });
    VoiceId id = NewVoiceId();
    _voices[id] = Voice{clip, Now(), volume, loop};
    ++_playCount;
    return id;
}

void SilentBackend::Stop(VoiceId voice) { _voices.erase(voice); }

void SilentBackend::SetVolume(VoiceId voice, float volume) {
    if (auto it = _voices.find(voice); it != _voices.end()) it->second.Volume = volume;
}

bool SilentBackend::IsVoicePlaying(VoiceId voice) const {
    auto it = _voices.find(voice);
    return it != _voices.end() && Sounding(it->second);
}

int SilentBackend::ActiveVoiceCount() const {
    int n = 0;
    for (const auto& [id, v] : _voices)
        if (Sounding(v)) ++n;
    return n;
}

std::vector<VoiceId> SilentBackend::ActiveVoices() const {
    std::vector<VoiceId> ids;
    for (const auto& [id, v] : _voices)
        if (Sounding(v)) ids.push_back(id);
    // The unordered map yields no fixed order, hence the sort.
    std::sort(ids.begin(), ids.end());  // ids grow with every play
    return ids;
}

float SilentBackend::VoiceVolume(VoiceId voice) const {
    auto it = _voices.find(voice);
    return it != _voices.end() && Sounding(it->second) ? it->second.Volume : -1.f;
}

std::string SilentBackend::VoiceClip(VoiceId voice) const {
    auto it = _voices.find(voice);
    return it != _voices.end() && Sounding(it->second) ? it->second.Clip->Name() : std::string();
}

}  // namespace engine
