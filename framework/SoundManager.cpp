/*
 * Gates each play on a switch read from PlayerPrefs, then turns a name into a clip through the
 * musics or sounds list, so a name missing from its list plays nothing. Music runs on child
 * objects of the manager; musicList holds their sources, and later plays, replays and stops find
 * them there by object name. Sound effects played by name meet in PlayPooled, which borrows a
 * pooled source and schedules its return. PlaySoundOneShot stays outside both paths and uses the
 * caller's own source.
 */
#include "framework/SoundManager.h"

#include <algorithm>

#include "engine/audio/AudioClips.h"
#include "engine/audio/Vibration.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/ComponentRegistry.h"
#include "framework/PoolUtils.h"

using engine::AudioClip;
using engine::AudioSource;
using engine::PlayerPrefs;

REGISTER_COMPONENT(SoundManager, [](auto& f) {
    f.Field("volume", &SoundManager::volume)
        .Field("volumeMusic", &SoundManager::volumeMusic)
        .Field("debugLevel", &SoundManager::debugLevel)
        .Field("musics", &SoundManager::musics)
        .Field("sounds", &SoundManager::sounds);
});

// Searches the scene only while the cached reference is empty. A failed search leaves it empty, so
// the next call searches again and finds a manager that appears later.
SoundManager* SoundManager::Instance() {
    if (!ins) ins.Reset(engine::FindObjectOfType<SoundManager>());
    return ins.Get();
}

// ---- music ----

void SoundManager::PlayMusic(const std::string& musicName) { PlayMusic(musicName, volumeMusic, false); }
void SoundManager::PlayMusic(const std::string& musicName, float vol) { PlayMusic(musicName, vol, false); }

// With isReload set, the other musics are not stopped, so the new one plays on top of them. For
// example, if "mfx_home" is playing and "mfx_map_1" is asked for without isReload, the first is
// stopped and the second gets its own source; asking for "mfx_home" again later restarts the
// source it already has.
void SoundManager::PlayMusic(const std::string& musicName, float vol, bool isReload) {
    if (!IsMusicOn()) {
        LogSkipped("Is Music Off", musicName);
        return;
    }
    // Leaving here, before StopAllMusic, keeps a repeated request from restarting the music. It
    // also leaves the volume of the playing source as it is.
    if (IsMusicPlay(musicName)) return;
    std::shared_ptr<const AudioClip> clip = MusicClip(musicName);
    if (!clip) {
        // Checked before anything stops, so a missing name leaves the current music playing.
        engine::Log::Error("SoundManager: no music \"", musicName, "\"");
        return;
    }
    if (!isReload) StopAllMusic();
    if (AudioSource* source = MusicSource(clip->Name())) {
        if (source->IsPlaying()) return;
        source->Volume = vol;
        source->Loop = true;
        source->Play();
        return;
    }
    // The object's name is the key MusicSource searches by. If it were renamed, the next play
    // would not find this source and would make a second one.
    engine::GameObject* child = engine::GameObject::Create(clip->Name());
    child->transform()->SetParent(transform(), false);
    AudioSource* source = child->AddComponent<AudioSource>();
    source->SetClip(clip);
    source->Loop = true;
    source->Group = engine::AudioGroup::Music;  // under the player's music volume
    source->Volume = volumeMusic;               // a new source starts at the stored music volume, whatever was asked
    source->Play();
    // Only listed sources can be stopped, replayed or reused.
    musicList.emplace_back(source);
}

bool SoundManager::IsMusicPlay(const std::string& music) const {
    AudioSource* source = MusicSource(music);
    return source && source->IsPlaying();
}

// Restarts only a music that PlayMusic has already given a source. It makes none, stops no other
// music and leaves the volume alone.
void SoundManager::ReplayIf(bool enabled, const std::string& music) {
    if (!enabled) return;
    AudioSource* source = MusicSource(music);
    if (source && !source->IsPlaying()) source->Play();
}

void SoundManager::ReplayMusic(const std::string& music) { ReplayIf(IsMusicOn(), music); }
void SoundManager::PlayContinue(const std::string& music) { ReplayIf(IsSoundOn(), music); }

void SoundManager::StopMusic(const std::string& music) {
    if (AudioSource* source = MusicSource(music)) source->Stop();
}

// Stopped sources stay in musicList, ready for the next PlayMusic or replay of the same name.
void SoundManager::StopAllMusic() {
    for (AudioSource* source : MusicSources()) source->Stop();
}

// References whose source is gone are skipped but not removed, so the result can be shorter than
// musicList.
std::vector<AudioSource*> SoundManager::MusicSources() const {
    std::vector<AudioSource*> live;
    for (const auto& ref : musicList)
        if (AudioSource* source = ref.Get()) live.push_back(source);
    return live;
}

// Returns the first live match. A destroyed source counts as absent, which lets PlayMusic make a
// new one under the same name.
AudioSource* SoundManager::MusicSource(const std::string& name) const {
    for (const auto& ref : musicList)
        if (AudioSource* source = ref.Get(); source && source->gameObject()->Name() == name) return source;
    return nullptr;
}

std::shared_ptr<const AudioClip> SoundManager::MusicClip(const std::string& name) const {
    auto it = std::find(musics.begin(), musics.end(), name);
    return it == musics.end() ? nullptr : engine::AudioClips::Get(*it);
}

// ---- switches ----

void SoundManager::MusicOn() { PlayerPrefs::SetInt(MusicKey, 1); }
// Stops the music directly because the preference is only looked at when something is about to
// play. MusicOn, in contrast, starts nothing: the caller has to play or replay a music afterwards.
void SoundManager::MusicOff() {
    if (SoundManager* manager = Instance()) manager->StopAllMusic();
    PlayerPrefs::SetInt(MusicKey, 0);
}
// A switch that was never stored reads as 0 and so as off, which holds for all three switches.
// First-launch set-up has to turn them on.
bool SoundManager::IsMusicOn() { return PlayerPrefs::GetInt(MusicKey, 0) == 1; }
bool SoundManager::IsSoundOn() { return PlayerPrefs::GetInt(SoundKey, 0) == 1; }
bool SoundManager::IsVibrationOn() { return PlayerPrefs::GetInt(VibrationKey, 0) == 1; }
void SoundManager::SoundOn() { PlayerPrefs::SetInt(SoundKey, 1); }
// Affects later plays only; sounds already started are not stopped here.
void SoundManager::SoundOff() { PlayerPrefs::SetInt(SoundKey, 0); }
void SoundManager::VibrationOn() { PlayerPrefs::SetInt(VibrationKey, 1); }
void SoundManager::VibrationOff() { PlayerPrefs::SetInt(VibrationKey, 0); }

// ---- sound effects ----

void SoundManager::PlaySound(const std::string& soundName) { PlaySound(soundName, volume); }

void SoundManager::PlaySound(const std::string& soundName, float vol) {
    PlayPooled({.Name = soundName, .Volume = vol, .LogWhenOff = true});
}

void SoundManager::PlaySoundAtPosition(const std::string& soundName, const engine::Vector3& pos, float vol) {
    PlayPooled({.Name = soundName, .Position = pos, .Volume = vol});
}

void SoundManager::PlaySoundDelay(const std::string& soundName, float delay) {
    // The pooled source keeps the volume it last had.
    PlayPooled({.Name = soundName, .Volume = std::nullopt, .Delay = delay, .LogWhenOff = true});
}

// The switch and the clip are checked before a source is taken, so a play that is refused leaves
// the pool untouched. An unknown sound name is dropped without a log line, unlike an unknown
// music.
void SoundManager::PlayPooled(const PooledPlay& play) {
    if (!IsSoundOn()) {
        if (play.LogWhenOff) LogSkipped("Is Sound Off", play.Name);
        return;
    }
    std::shared_ptr<const AudioClip> clip = GetAudioClipByName(play.Name);
    if (!clip) return;
    AudioSource* source = PooledSource(play.Position);
    if (!source) return;
    if (play.Volume) source->Volume = *play.Volume;
    source->SetClip(clip);
    source->PlayDelayed(play.Delay);
    // The source goes back after the delay, the clip and the margin: a 2 s clip delayed by 0.5 s
    // returns after 2.65 s. A negative delay counts as 0 here, so it cannot cut the clip short.
    PoolUtils::DespawnSound(source->transform(), clip->Length() + std::max(0.f, play.Delay) + ReturnMargin);
}

void SoundManager::PlaySoundOneShot(AudioSource* audioSource, std::shared_ptr<const AudioClip> clip) {
    if (!IsSoundOn() || !audioSource || !clip) return;
    audioSource->PlayOneShot(std::move(clip));
}

void SoundManager::PlayVibration() {
    if (IsVibrationOn()) engine::Vibration::Vibrate();
}

std::shared_ptr<const AudioClip> SoundManager::GetAudioClipByName(const std::string& name) const {
    auto it = std::find(sounds.begin(), sounds.end(), name);
    return it == sounds.end() ? nullptr : engine::AudioClips::Get(*it);
}

// Both parameters are taken by value because the coroutine still needs them after the wait, when
// the caller's own objects may be gone.
engine::Routine SoundManager::TimeSoundRoutine(float time, std::function<void()> callback) {
    co_await engine::WaitForSeconds{time};
    if (callback) callback();
}

// Covers two failures with one warning: the pool gave no instance, or the instance has no
// AudioSource. The caller gets nullptr in both cases and has nothing to return.
AudioSource* SoundManager::PooledSource(const engine::Vector3& position) {
    engine::Transform* instance = PoolUtils::SpawnSound(SoundPoolTemplate, position, engine::Quat::Identity);
    AudioSource* source = instance ? instance->gameObject()->GetComponent<AudioSource>() : nullptr;
    if (!source) {
        engine::Log::Warning("SoundManager: the sound pool has no \"", SoundPoolTemplate, "\" with an audio source");
        // An instance without a source would otherwise stay out of the pool for good.
        if (instance) PoolUtils::DespawnSound(instance);
    }
    return source;
}

void SoundManager::LogSkipped(const char* why, const std::string& name) const {
    if (debugLevel) engine::Log::Info("[SoundManager.class] - ", why, " : ", name);
}
