/*
 * Checks how an AudioSource starts, delays, loops, overlaps and ends its voices, and how clips are
 * found by name. Each test drives one source holding a 0.5 s clip, advances time in frames of 1/64
 * s and compares the source's own answer with the voices on the silent device. Time moves only
 * through Step, so a test can look at the last frame before an event and then at the frame where
 * it happens.
 */
#include "AudioFixture.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

using engine::AudioSource;
using engine::GameObject;

namespace {

// Frames of exactly 1/64 s, so times add up without rounding.
constexpr double Tick = 1.0 / 64;

// Gives each test a source that has already lived through one frame, with its clip set by name but
// not yet playing.
class AudioSourceTest : public AudioFixture {
protected:
    void SetUp() override {
        AudioFixture::SetUp();
        clip = AddClip("beep", 0.5);
        source = GameObject::Create("Speaker")->AddComponent<AudioSource>();
        source->Clip = "beep";
        Step(1, Tick);  // Start has run, as for any source already in a scene
    }
    // Turns seconds into whole frames: 0.5 s is 32 steps. Times that are multiples of 1/64 s are
    // met exactly, others go to the nearest frame.
    static void Wait(double seconds) { Step(static_cast<int>(std::lround(seconds / Tick)), Tick); }

    std::shared_ptr<const engine::AudioClip> clip;
    AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, PlayLastsTheClipsLengthThenStops) {
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(Device().ActiveVoiceCount(), 1);
    Wait(0.484375);  // 31 frames: 1/64 s short of the end
    EXPECT_TRUE(source->IsPlaying());
    Wait(Tick);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(Device().ActiveVoiceCount(), 0);
}

// The second Play comes at frame 24 and the check at frame 48, or 0.75 s. A voice from the first
// Play would have ended at frame 32, so still playing proves the restart; the new one ends at
// frame 56.
TEST_F(AudioSourceTest, PlayAgainRestartsFromTheBeginning) {
    source->Play();
    Wait(0.375);
    source->Play();
    Wait(0.375);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(Device().ActiveVoiceCount(), 1);  // the first voice was replaced, not doubled
    Wait(0.125);
    EXPECT_FALSE(source->IsPlaying());
}

// The 0.25 s delay is 16 frames. After 15 the device has been given nothing, on the 16th the voice
// starts with its full 0.5 s left, and 32 frames later it is over.
TEST_F(AudioSourceTest, DelayedPlayWaitsBeforeSoundingAndCountsAsPlayingMeanwhile) {
    source->PlayDelayed(0.25f);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(Device().PlayCount(), 0);
    Wait(0.234375);
    EXPECT_EQ(Device().PlayCount(), 0);
    Wait(Tick);
    EXPECT_EQ(Device().PlayCount(), 1);
    EXPECT_NEAR(source->TimeRemaining(), 0.5, 1e-9);
    Wait(0.484375);
    EXPECT_TRUE(source->IsPlaying());
    Wait(Tick);
    EXPECT_FALSE(source->IsPlaying());
}

// Five seconds is ten lengths of the clip, so only looping can keep the voice alive.
TEST_F(AudioSourceTest, LoopPlaysUntilStopped) {
    source->Loop = true;
    source->Play();
    Wait(5);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(Device().ActiveVoiceCount(), 1);
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(Device().ActiveVoiceCount(), 0);
}

TEST_F(AudioSourceTest, OneShotsOverlapAndStopEndsThemAll) {
    auto longClip = AddClip("long", 1.0);
    source->Play();
    source->PlayOneShot(longClip, 0.5f);
    source->PlayOneShot(longClip, 0.25f);
    EXPECT_EQ(Device().ActiveVoiceCount(), 3);
    Wait(0.75);  // the main clip is over, the one-shots are not
    EXPECT_TRUE(source->IsPlaying());
    Wait(0.25);
    EXPECT_FALSE(source->IsPlaying());

    source->Play();
    source->PlayOneShot(longClip);
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(Device().ActiveVoiceCount(), 0);
}

// Step still moves the sound on while game time stands still: the 0.5 s clip ends after its 32
// frames.
TEST_F(AudioSourceTest, TimeScaleZeroDoesNotHoldSound) {
    engine::Time::SetTimeScale(0);
    source->Play();
    Wait(0.5);
    EXPECT_FALSE(source->IsPlaying());
    // Reached even if the check above fails, since EXPECT does not leave the test.
    engine::Time::SetTimeScale(1);
}

TEST_F(AudioSourceTest, VolumeAndMuteReachTheDevice) {
    auto other = AddClip("other", 1.0);
    source->Volume = 0.5f;
    source->Play();
    source->PlayOneShot(other, 0.5f);
    auto voices = Device().ActiveVoices();
    ASSERT_EQ(voices.size(), 2u);
    // The device lists voices in the order they started; the two name checks below guard that
    // assumption.
    const engine::VoiceId main = voices[0], shot = voices[1];
    ASSERT_EQ(Device().VoiceClip(main), "beep");
    ASSERT_EQ(Device().VoiceClip(shot), "other");
    EXPECT_FLOAT_EQ(Device().VoiceVolume(main), 0.5f);
    // A one-shot's own scale multiplies the source's volume: 0.5 * 0.5 = 0.25, and 0.8 * 0.5 = 0.4
    // after the change below.
    EXPECT_FLOAT_EQ(Device().VoiceVolume(shot), 0.25f);

    source->Volume = 0.8f;
    // A changed Volume or Mute reaches voices already playing on the next frame, so each change is
    // followed by a step.
    Step(1, Tick);
    EXPECT_FLOAT_EQ(Device().VoiceVolume(main), 0.8f);
    EXPECT_FLOAT_EQ(Device().VoiceVolume(shot), 0.4f);

    source->Mute = true;
    Step(1, Tick);
    EXPECT_FLOAT_EQ(Device().VoiceVolume(main), 0.f);
    EXPECT_FLOAT_EQ(Device().VoiceVolume(shot), 0.f);
    EXPECT_TRUE(source->IsPlaying());  // muted still runs its course

    source->Mute = false;
    source->Volume = 7.f;  // out of range: clamped
    Step(1, Tick);
    EXPECT_FLOAT_EQ(Device().VoiceVolume(main), 1.f);
}

TEST_F(AudioSourceTest, DeactivatingTheObjectStopsItAndInactiveSourcesStayQuiet) {
    source->Play();
    source->gameObject()->SetActive(false);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(Device().ActiveVoiceCount(), 0);
    source->Play();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(CountLines("not active"), 1);
}

// The flag is set after the source has started, so the off and on switch is what triggers the
// single play.
TEST_F(AudioSourceTest, PlayOnAwakePlaysEachTimeTheObjectIsActivated) {
    source->PlayOnAwake = true;
    source->gameObject()->SetActive(false);
    source->gameObject()->SetActive(true);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(Device().PlayCount(), 1);
}

TEST_F(AudioSourceTest, UnknownClipPlaysNothingAndSaysSoOnce) {
    source->Clip = "no_such_clip";
    source->Play();
    source->Play();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(Device().PlayCount(), 0);
    EXPECT_EQ(CountLines("no_such_clip"), 1);
}

TEST_F(AudioSourceTest, BadClipNamesAndBrokenDefinitionsGiveNoClipAndAClearMessage) {
    WriteAsset("sounds/broken.json", R"({"events": [{"wave": "sine", "freq": "high"}]})");
    // This file really exists one level above sounds, so the refusal of "../secret" comes from the
    // name and not from a missing file.
    WriteAsset("secret.json", R"({"events": [{}]})");
    const std::pair<const char*, const char*> cases[] = {
        {"broken", "\"freq\" must be a number"},
        {"../secret", "is not a clip name"},
        {"", "is not a clip name"},
        {"missing", "no sound definition"},
    };
    for (const auto& [name, message] : cases) {
        SCOPED_TRACE(name);
        // Cleared for each case, so a message from an earlier name cannot be counted here.
        Lines().clear();
        EXPECT_EQ(engine::AudioClips::Get(name), nullptr);
        EXPECT_EQ(engine::AudioClips::Get(name), nullptr);
        EXPECT_EQ(CountLines(message), 1);  // said once, not on every play
        EXPECT_FALSE(engine::AudioClips::Exists(name));
    }
}

// A looping voice would never end by itself, so an empty device after one frame shows that
// destroying the object stopped it.
TEST_F(AudioSourceTest, DestroyingTheObjectStopsItsVoices) {
    source->Loop = true;
    source->Play();
    engine::Destroy(source->gameObject());
    Step(1, Tick);
    EXPECT_EQ(Device().ActiveVoiceCount(), 0);
}

TEST_F(AudioSourceTest, ClipsComeFromDefinitionFilesByName) {
    WriteAsset("sounds/blip.json", R"({"events": [{"wave": "square", "freq": 600, "length": 0.25}]})");
    source->Clip = "blip";
    source->Play();
    ASSERT_NE(source->GetClip(), nullptr);
    EXPECT_NEAR(source->GetClip()->Length(), 0.25, 1e-4);
    EXPECT_TRUE(source->IsPlaying());
    // Comparing pointers shows that the source and the registry share one clip object.
    EXPECT_EQ(source->GetClip(), engine::AudioClips::Get("blip"));  // synthesised once, then kept
}

}  // namespace
