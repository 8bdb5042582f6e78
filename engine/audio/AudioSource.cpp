/*
 * Turns play requests into timed voices and starts them on the audio device once they are due.
 * Play and PlayDelayed share a single main voice, while each one-shot gets its own entry; all of
 * them carry start and end times on the audio timeline, and those times decide whether the source
 * counts as playing. Update starts delayed voices, drops finished ones and passes volume changes
 * on, so it has to run each frame. Disabling, destroying or stopping the source halts the lot.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {

REGISTER_COMPONENT(AudioSource, [](auto& f) {
    f.Field("Clip", &AudioSource::Clip)
        .Field("Volume", &AudioSource::Volume)
        .Field("Loop", &AudioSource::Loop)
        .Field("PlayOnAwake", &AudioSource::PlayOnAwake)
        .Field("Mute", &AudioSource::Mute)
        .Field("Group", &AudioSource::Group);
});

AudioSource::~AudioSource() { Stop(); }

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
    Clip = clip ? clip->Name() : std::string();
    _clip = std::move(clip);
}

// Resolves Clip again only when the cached clip's name differs, so assigning Clip directly takes
// effect on the next call, and a clip given through SetClip is kept without a lookup. A failed
// lookup leaves _clip null and is repeated on the next call.
std::shared_ptr<const AudioClip> AudioSource::GetClip() {
    if (Clip.empty()) {
        _clip.reset();
    } else if (!_clip || _clip->Name() != Clip) {
        _clip = AudioClips::Get(Clip);
    }
    return _clip;
}

float AudioSource::EffectiveVolume() const {
    return Mute ? 0.f : std::clamp(Volume, 0.f, 1.f) * AudioMixer::Volume(Group);
}

bool AudioSource::CanPlay(const char* what) const {
    // As in the engines: a source on an inactive object, or on a template, plays nothing.
    if (gameObject() && !gameObject()->IsAsset() && IsActiveAndEnabled()) return true;
    Log::Warning("AudioSource.", what, ": the source on \"", gameObject() ? gameObject()->Name() : "",
                 "\" is not active");
    return false;
}

void AudioSource::Play() { PlayDelayed(0); }

void AudioSource::PlayDelayed(float seconds) {
    if (!CanPlay("Play")) return;
    std::shared_ptr<const AudioClip> clip = GetClip();
    // The old main voice is halted before the null check, so playing a name that has no clip still
    // silences what Play started earlier.
    if (_main) Halt(*_main);
    _main.reset();
    if (!clip) return;
    Voice voice;
    voice.Sound = clip;
    voice.Loop = Loop;
    _main = voice;
    Schedule(_main, std::max(0.f, seconds));
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) {
    if (!clip) {
        Log::Warning("AudioSource.PlayOneShot was called without a clip");
        return;
    }
    if (!CanPlay("PlayOneShot")) return;
    std::optional<Voice> voice = Voice{};
    voice->Sound = std::move(clip);
    voice->Scale = std::max(0.f, volumeScale);
    Schedule(voice, 0);
    // Finished one-shots are dropped here, so a source played often never piles them up.
    const double now = AudioSystem::Now();
    std::erase_if(_oneShots, [now](const Voice& v) { return now >= v.EndAt; });
    _oneShots.push_back(*voice);
}

void AudioSource::Schedule(std::optional<Voice>& slot, double delay) {
    const double now = AudioSystem::Now();
    // With a delay of 2 at time 10, a 3 s clip gets StartAt 12 and EndAt 15; a looping one never
    // ends by time.
    slot->StartAt = now + delay;
    slot->EndAt = slot->Loop ? Forever : slot->StartAt + slot->Sound->Length();
    StartIfDue(*slot, now);
}

void AudioSource::StartIfDue(Voice& voice, double now) {
    // A non-zero Device means already started, so calling this each frame cannot start the voice
    // twice; one whose whole span passed between frames is never started.
    if (voice.Device || now < voice.StartAt || now >= voice.EndAt) return;
    voice.Device = AudioSystem::Device().Play(voice.Sound, EffectiveVolume() * voice.Scale, voice.Loop);
    _appliedVolume = EffectiveVolume();
}

void AudioSource::Halt(Voice& voice) {
    // Asks for the open device only, because stopping, even from the destructor, must not open
    // one.
    if (voice.Device)
        if (AudioDevice* device = AudioSystem::OpenDevice()) device->Stop(voice.Device);
    voice.Device = 0;
}

void AudioSource::Stop() {
    if (_main) Halt(*_main);
    _main.reset();
    for (Voice& v : _oneShots) Halt(v);
    _oneShots.clear();
}

bool AudioSource::IsPlaying() const {
    const double now = AudioSystem::Now();
    if (_main && now < _main->EndAt) return true;
    return std::any_of(_oneShots.begin(), _oneShots.end(), [now](const Voice& v) { return now < v.EndAt; });
}

double AudioSource::TimeRemaining() const {
    const double now = AudioSystem::Now();
    // Starting from now keeps the result at 0 when no voice is left; a looping main voice makes it
    // infinite.
    double end = now;
    if (_main) end = std::max(end, _main->EndAt);
    for (const Voice& v : _oneShots) end = std::max(end, v.EndAt);
    return end - now;
}

void AudioSource::OnEnable() {
    if (PlayOnAwake && !Clip.empty()) Play();
}

void AudioSource::OnDisable() { Stop(); }
void AudioSource::OnDestroy() { Stop(); }

void AudioSource::Update() {
    const double now = AudioSystem::Now();
    if (_main) {
        StartIfDue(*_main, now);
        // A finished voice ends on the device by itself; only the bookkeeping goes.
        if (now >= _main->EndAt) _main.reset();
    }
    std::erase_if(_oneShots, [now](const Voice& v) { return now >= v.EndAt; });
    const float volume = EffectiveVolume();
    if (volume != _appliedVolume) {
        _appliedVolume = volume;
        if (AudioDevice* device = AudioSystem::OpenDevice()) {
            if (_main && _main->Device) device->SetVolume(_main->Device, volume);
            for (const Voice& v : _oneShots)
                if (v.Device) device->SetVolume(v.Device, volume * v.Scale);
        }
    }
}

void AudioSource::Describe(DescribeList& out) const {
    out.emplace_back("clip", Clip);
    out.emplace_back("playing", IsPlaying() ? "yes" : "no");
}

}  // namespace engine
