#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Math.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"

// Every music and sound effect of the game goes through the scene's one SoundManager, by name.
// One-shot sounds play on sources from the sound pool; each music plays on a looping source of
// its own, made on first use and kept. The music, sound and vibration switches live in the
// preferences and are read on every play.
class SoundManager : public engine::MonoBehaviour {
public:
    static constexpr const char* MusicKey = "music";
    static constexpr const char* SoundKey = "sound";
    static constexpr const char* VibrationKey = "vibration";
    static constexpr const char* SoundPoolTemplate = "sound_pool";
    static constexpr float ReturnMargin = 0.15f;  // seconds a pooled source outlives its clip

    static inline engine::Ref<SoundManager> ins;

    float volume = 1;       // sound effects played without an explicit volume
    float volumeMusic = 1;  // music
    bool debugLevel = false;
    // Clip names (AudioClips); a music's name is its clip's name. Set in the scene.
    std::vector<std::string> musics;
    std::vector<std::string> sounds;

    // The scene's active manager, or nullptr; never made on demand.
    static SoundManager* Instance();

    void PlayMusic(const std::string& musicName);
    void PlayMusic(const std::string& musicName, float volume);
    void PlayMusic(const std::string& musicName, float volume, bool isReload);
    bool IsMusicPlay(const std::string& music) const;
    void ReplayMusic(const std::string& music);
    // As ReplayMusic, but switched by the sound-effects setting.
    void PlayContinue(const std::string& music);
    void StopMusic(const std::string& music);
    void StopAllMusic();

    // The switches. They only touch the preferences (and MusicOff the scene's music), so the save's
    // first-launch set-up can call them before any scene holds a manager.
    static void MusicOn();
    static void MusicOff();
    static bool IsMusicOn();
    static bool IsSoundOn();
    static bool IsVibrationOn();
    static void SoundOn();
    static void SoundOff();
    static void VibrationOn();
    static void VibrationOff();

    void PlaySound(const std::string& soundName);
    void PlaySound(const std::string& soundName, float vol);
    void PlaySoundAtPosition(const std::string& soundName, const engine::Vector3& pos, float volume);
    void PlaySoundDelay(const std::string& soundName, float delay);
    void PlaySoundOneShot(engine::AudioSource* audioSource, std::shared_ptr<const engine::AudioClip> clip);
    void PlayVibration();

    // The first clip of `sounds` named exactly `name`, or nullptr.
    std::shared_ptr<const engine::AudioClip> GetAudioClipByName(const std::string& name) const;
    // Waits `time` seconds of game time, then calls `callback` if it is set.
    engine::Routine TimeSoundRoutine(float time, std::function<void()> callback);

    // The music sources made so far (live ones), in the order they were made.
    std::vector<engine::AudioSource*> MusicSources() const;

private:
    std::shared_ptr<const engine::AudioClip> MusicClip(const std::string& name) const;
    engine::AudioSource* MusicSource(const std::string& name) const;
    void ReplayIf(bool enabled, const std::string& music);
    // Every one-shot sound goes this way: the switch, the clip, a pooled source, and the source back
    // to the pool once the clip (and its delay) is over.
    struct PooledPlay {
        std::string Name;
        engine::Vector3 Position = engine::Vec::Zero;
        std::optional<float> Volume;  // unset: the source keeps the volume it last had
        float Delay = 0.f;
        bool LogWhenOff = false;
    };
    void PlayPooled(const PooledPlay& play);
    // A pooled source at `position`, or nullptr when the pool cannot hand one out.
    engine::AudioSource* PooledSource(const engine::Vector3& position);
    void LogSkipped(const char* why, const std::string& name) const;

    std::vector<engine::Ref<engine::AudioSource>> musicList;
};
