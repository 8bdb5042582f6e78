/*
 * Runs the real SDL mixer device through opening, playing, stopping, running out of channels and
 * reopening, then checks which device the audio system picks. Clips are made in memory, so no
 * sound files are needed. A voice is known by its id, and 0 means that nothing was played. Two
 * tests change settings of the whole process, the driver variable and the headless flag, and put
 * them back for the tests after them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/detail/SdlMixerBackend.h"
#include "engine/core/Application.h"

using engine::AudioClip;
using engine::SdlMixerBackend;

namespace {

// The wave moves 0.1 radian per sample, about 351 Hz at this rate. The length is cut to whole
// samples: 0.5 s gives 11025.
std::shared_ptr<const AudioClip> Tone(const std::string& name, double seconds) {
    std::vector<int16_t> pcm(static_cast<size_t>(seconds * 22050));
    for (size_t i = 0; i < pcm.size(); ++i) pcm[i] = static_cast<int16_t>(8000 * std::sin(0.1 * i));
    return std::make_shared<AudioClip>(name, 22050, std::move(pcm));
}

// Runs on SDL's dummy driver (ctest sets SDL_AUDIODRIVER=dummy): the mixer and its channels
// work, nothing is heard.
TEST(SdlMixerBackendTest, OpensAndPlaysClipsFromMemory) {
    auto device = SdlMixerBackend::Open();
    ASSERT_NE(device, nullptr);
    // Without the variable SDL chooses a driver itself, so there is no name to compare with.
    if (const char* driver = std::getenv("SDL_AUDIODRIVER")) {
        EXPECT_EQ(device->DriverName(), driver);
    }

    auto loop = Tone("loop", 0.5);
    engine::VoiceId voice = device->Play(loop, 0.5f, true);
    ASSERT_NE(voice, 0u);
    EXPECT_TRUE(device->IsVoicePlaying(voice));
    EXPECT_EQ(device->ActiveVoiceCount(), 1);
    device->SetVolume(voice, 0.25f);

    engine::VoiceId second = device->Play(loop, 1.f, false);  // the same chunk on another channel
    ASSERT_NE(second, 0u);
    EXPECT_NE(second, voice);
    EXPECT_EQ(device->ActiveVoiceCount(), 2);

    device->Stop(voice);
    EXPECT_FALSE(device->IsVoicePlaying(voice));
    EXPECT_TRUE(device->IsVoicePlaying(second));
    device->Stop(second);
    EXPECT_EQ(device->ActiveVoiceCount(), 0);
    // A null clip is refused with id 0 and does not crash.
    EXPECT_EQ(device->Play(nullptr, 1.f, false), 0u);
}

TEST(SdlMixerBackendTest, FallsBackToTheDummyDriverWhenTheConfiguredOneIsMissing) {
    const char* saved = std::getenv("SDL_AUDIODRIVER");
    // Copied because setenv may invalidate the pointer that getenv returned.
    const std::string previous = saved ? saved : "";
    setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    auto device = SdlMixerBackend::Open();
    // Restored before the first ASSERT, which would leave the test on failure and carry the bad
    // driver name into later tests.
    saved ? setenv("SDL_AUDIODRIVER", previous.c_str(), 1) : unsetenv("SDL_AUDIODRIVER");
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(device->DriverName(), "dummy");
    EXPECT_NE(device->Play(Tone("fallback", 0.2), 1.f, false), 0u);
}

TEST(SdlMixerBackendTest, GrowsChannelsWhenAllAreBusy) {
    auto device = SdlMixerBackend::Open();
    ASSERT_NE(device, nullptr);
    auto clip = Tone("busy", 1.0);
    const int channels = device->ChannelCount();
    // Runs once more than there are channels: with 8 it would start 9 voices. They loop, so none
    // can end and free a channel before the last one asks.
    for (int i = 0; i <= channels; ++i) ASSERT_NE(device->Play(clip, 0.1f, true), 0u) << i;
    EXPECT_GT(device->ChannelCount(), channels);
    EXPECT_EQ(device->ActiveVoiceCount(), channels + 1);
}

TEST(SdlMixerBackendTest, ReopensAfterClosing) {
    // The device is destroyed at the end of each round, so the second Open comes after a complete
    // close.
    for (int i = 0; i < 2; ++i) {
        auto device = SdlMixerBackend::Open(22050);
        ASSERT_NE(device, nullptr);
        EXPECT_NE(device->Play(Tone("again", 0.2), 1.f, false), 0u);
    }
}

}  // namespace

namespace {

// Headless runs never touch the sound card; windowed runs get the mixer.
TEST(AudioSystemTest, HeadlessGetsTheSilentDeviceOthersTheMixer) {
    const bool wasHeadless = engine::Application::IsHeadless();
    for (bool headless : {true, false}) {
        // The current device must go first, so that Device() makes its choice again under the new
        // flag.
        engine::AudioSystem::Shutdown();
        engine::Application::SetHeadless(headless);
        const std::string name = engine::AudioSystem::Device().Name();
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test and the name may go on after it.
        EXPECT_EQ(name.rfind(headless ? "silent" : "sdl_mixer", 0), 0u) << name;
    }
    engine::AudioSystem::Shutdown();
    // After Shutdown OpenDevice reports null and makes no device, whereas Device() above opened
    // one when asked.
    EXPECT_EQ(engine::AudioSystem::OpenDevice(), nullptr);
    engine::Application::SetHeadless(wasHeadless);
}

}  // namespace
