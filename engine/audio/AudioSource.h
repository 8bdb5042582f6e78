#pragma once
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioGroup.h"
#include "engine/core/Component.h"

namespace engine {

// Plays clips on an object. Whether it is playing is measured on the audio timeline against the
// clip's length, so it reads the same on every device, silent or not: a one-shot source is done
// exactly when its clip has run out.
class AudioSource : public Component {
public:
    std::string Clip;          // clip name (AudioClips)
    float Volume = 1;          // 0..1; changes reach sounding voices on the next frame
    bool Loop = false;         // read by Play
    bool PlayOnAwake = false;  // plays Clip each time the object becomes active; off, so pooled
                               // sources never replay their last clip when handed out again
    bool Mute = false;
    AudioGroup Group = AudioGroup::Effects;  // whose volume setting scales it (AudioMixer)

    void SetClip(std::shared_ptr<const AudioClip> clip);
    // The clip named by Clip, or nullptr.
    std::shared_ptr<const AudioClip> GetClip();

    // Plays the clip from the start, replacing what Play played before (one-shots go on).
    void Play();
    // As Play, starting `seconds` later; the source counts as playing while it waits.
    void PlayDelayed(float seconds);
    // Plays `clip` once over whatever the source is playing, at Volume × volumeScale.
    void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1);
    // Stops everything, one-shots included.
    void Stop();
    bool IsPlaying() const;
    // Seconds until everything started so far has finished (0 when silent; infinite when looping).
    double TimeRemaining() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;
    void Describe(DescribeList& out) const override;
    ~AudioSource() override;

private:
    static constexpr double Forever = std::numeric_limits<double>::infinity();
    struct Voice {
        std::shared_ptr<const AudioClip> Sound;
        double StartAt = 0;
        double EndAt = 0;
        float Scale = 1;
        bool Loop = false;
        VoiceId Device = 0;
    };
    bool CanPlay(const char* what) const;
    void Schedule(std::optional<Voice>& slot, double delay);
    void StartIfDue(Voice& voice, double now);
    void Halt(Voice& voice);
    float EffectiveVolume() const;

    std::shared_ptr<const AudioClip> _clip;
    std::optional<Voice> _main;
    std::vector<Voice> _oneShots;
    float _appliedVolume = -1;
};

}  // namespace engine
