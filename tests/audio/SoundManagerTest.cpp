/*
 * Checks the SoundManager: its stored switches, its music, its pooled sound effects, vibration,
 * and the shortcut functions built on it. Music plays on child sources that the manager keeps and
 * reuses by name, while each effect borrows a source from the sound pool and returns it a little
 * after the clip ends. The tests compare three views of one play: the manager's answers, the
 * pool's counts and the voices on the silent device. Time advances in frames of 1/64 s, so a
 * source's return can be pinned to one frame. The shortcut tests extend the same fixture with the
 * full lists of names.
 */
#include <functional>
#include <set>

#include "AudioFixture.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/pool/PoolManager.h"
#include "engine/pool/SpawnPool.h"
#include "framework/Jq_SoundUtils.h"
#include "framework/PoolUtils.h"
#include "framework/SoundManager.h"
#include "framework/SoundUtils.h"
#include "game/GameEnum.h"

using engine::AudioSource;
using engine::GameObject;
using engine::PlayerPrefs;

namespace {

constexpr double Tick = 1.0 / 64;  // exact in binary, so waits end on a known frame
constexpr const char* Pooled = "sound_pool";

// Each test starts with one manager that knows two musics and two sounds, with music and sound
// switched on. The vibration switch is left unwritten, and the vibration test depends on that.
class SoundManagerTest : public AudioFixture {
protected:
    void SetUp() override {
        AudioFixture::SetUp();
        WriteAsset("Resources/sound_pool.json",
                   R"({"objects": [{"name": "sound_pool", "components": [{"type": "AudioSource"}]}]})");
        AddClip("mfx_home", 2.0, 300);
        AddClip("mfx_map_1", 2.0, 500);
        AddClip("sfx_tick", 0.5, 900);
        AddClip("sfx_long", 1.2, 700);
        manager = MakeManager();
        SoundManager::MusicOn();
        SoundManager::SoundOn();
    }

    // Fills the lists after the component is added, so the manager has to read them when it plays.
    // Called again by the instance test to put further managers in the scene.
    static SoundManager* MakeManager() {
        auto* m = GameObject::Create("SoundManager")->AddComponent<SoundManager>();
        m->musics = {"mfx_home", "mfx_map_1"};
        m->sounds = {"sfx_tick", "sfx_long"};
        return m;
    }
    // Rounds to the nearest frame: 1.5 s is 96 steps, while 1.2 s would become 77 steps, or
    // 1.203125 s.
    static void Wait(double seconds) { Step(static_cast<int>(std::lround(seconds / Tick)), Tick); }

    // Null until the first effect is really played, which lets tests prove that a skipped sound
    // never touched the pool.
    static engine::SpawnPool* SoundPool() { return engine::PoolManager::Get(PoolUtils::POOL_SOUND_KEY); }
    // A pool not yet made counts as nothing handed out.
    static int Spawned() { return SoundPool() ? SoundPool()->CountSpawned(Pooled) : 0; }
    // Pooled sources handed out now.
    static std::vector<AudioSource*> PooledSources() {
        std::vector<AudioSource*> out;
        // Chosen by object name, so music sources and a test's own sources are left out.
        for (AudioSource* s : engine::FindObjectsOfType<AudioSource>())
            if (s->gameObject()->Name() == Pooled) out.push_back(s);
        return out;
    }
    // Finds a music's source whether or not it is playing now; null means that no source was made
    // for that name.
    AudioSource* Music(const std::string& name) const {
        for (AudioSource* s : manager->MusicSources())
            if (s->gameObject()->Name() == name) return s;
        return nullptr;
    }
    // The clip and volume of the newest voice on the device.
    std::string NewestClip() {
        // Voices are listed in starting order, so the last is the newest that is still active. One
        // that has ended is no longer found here.
        auto voices = Device().ActiveVoices();
        return voices.empty() ? "" : Device().VoiceClip(voices.back());
    }
    float NewestVolume() {
        auto voices = Device().ActiveVoices();
        // The -1 for an empty device lies outside the volume range, so it cannot pass for a real
        // volume.
        return voices.empty() ? -1.f : Device().VoiceVolume(voices.back());
    }

    SoundManager* manager = nullptr;
};

// ---- switches ----

TEST_F(SoundManagerTest, SwitchesAreStoredUnderTheirKeysAndOnlyOneMeansOn) {
    // SetUp has already written two of the switches; they must go before the unwritten state can
    // be seen.
    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(SoundManager::IsMusicOn());  // never written: off
    EXPECT_FALSE(SoundManager::IsSoundOn());
    EXPECT_FALSE(SoundManager::IsVibrationOn());

    SoundManager::MusicOn();
    SoundManager::SoundOn();
    SoundManager::VibrationOn();
    EXPECT_EQ(PlayerPrefs::GetInt("music"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("sound"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("vibration"), 1);
    EXPECT_TRUE(SoundManager::IsMusicOn() && SoundManager::IsSoundOn() && SoundManager::IsVibrationOn());

    SoundManager::MusicOff();
    SoundManager::SoundOff();
    SoundManager::VibrationOff();
    // The default of -1 tells a stored 0 from a missing key, so switching off must write a value
    // and not delete it.
    EXPECT_EQ(PlayerPrefs::GetInt("music", -1), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("sound", -1), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("vibration", -1), 0);

    // Any number other than 1 counts as off, even one that is not zero.
    PlayerPrefs::SetInt("music", 2);
    EXPECT_FALSE(SoundManager::IsMusicOn());
}

TEST_F(SoundManagerTest, SwitchesSurviveARestart) {
    SoundManager::MusicOff();
    SoundManager::VibrationOn();
    // Kept before Close, as the same folder is needed to open the store again.
    const std::string dir = PlayerPrefs::DataDir();
    PlayerPrefs::Close();
    PlayerPrefs::Open(dir);
    EXPECT_FALSE(SoundManager::IsMusicOn());
    // Sound was switched on in SetUp, so a value written before this test's own calls survives as
    // well.
    EXPECT_TRUE(SoundManager::IsSoundOn());
    EXPECT_TRUE(SoundManager::IsVibrationOn());
}

TEST_F(SoundManagerTest, SwitchesWorkWithoutAManagerInTheScene) {
    // The switches are static and live in the preferences, so they must work with no manager to
    // ask. Switching music off also has to cope with having no music to stop.
    engine::DestroyImmediate(manager->gameObject());
    SoundManager::MusicOff();
    SoundManager::SoundOn();
    EXPECT_FALSE(SoundManager::IsMusicOn());
    EXPECT_TRUE(SoundManager::IsSoundOn());
}

// ---- music ----

TEST_F(SoundManagerTest, PlayingTheSameMusicAgainChangesNothing) {
    // The repeated calls neither start a voice nor add a source. The volume in the third call is
    // ignored too: it stays at 1 and does not drop to 0.2.
    manager->PlayMusic("mfx_home");
    Wait(0.5);
    const int plays = Device().PlayCount();
    manager->PlayMusic("mfx_home");
    manager->PlayMusic("mfx_home", 0.2f);
    EXPECT_EQ(Device().PlayCount(), plays);
    EXPECT_EQ(manager->MusicSources().size(), 1u);
    EXPECT_FLOAT_EQ(Music("mfx_home")->Volume, 1.f);
}

TEST_F(SoundManagerTest, MusicsLoopOnChildSourcesNamedAfterTheirClips) {
    manager->PlayMusic("mfx_home");
    AudioSource* home = Music("mfx_home");
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(home->transform()->Parent(), manager->transform());
    EXPECT_TRUE(home->Loop);
    Wait(5);  // well past the 2 s clip
    EXPECT_TRUE(manager->IsMusicPlay("mfx_home"));
    EXPECT_FALSE(manager->IsMusicPlay("mfx_map_1"));
}

// The first music is stopped but its source stays. Going back finds that source by name, so two
// musics need two sources however often they alternate.
TEST_F(SoundManagerTest, MapMusicReplacesHomeAndHomeComesBackOnItsOwnSource) {
    manager->volumeMusic = 0.7f;
    manager->PlayMusic("mfx_home");
    AudioSource* home = Music("mfx_home");
    Wait(1);
    manager->PlayMusic("mfx_map_1");
    EXPECT_FALSE(manager->IsMusicPlay("mfx_home"));
    EXPECT_TRUE(manager->IsMusicPlay("mfx_map_1"));
    EXPECT_FLOAT_EQ(Music("mfx_map_1")->Volume, 0.7f);
    EXPECT_EQ(NewestClip(), "mfx_map_1");

    manager->PlayMusic("mfx_home");
    EXPECT_FALSE(manager->IsMusicPlay("mfx_map_1"));
    EXPECT_TRUE(manager->IsMusicPlay("mfx_home"));
    EXPECT_EQ(Music("mfx_home"), home);  // the same source, started again
    EXPECT_EQ(manager->MusicSources().size(), 2u);
    // The replaced music's voice is gone at once, with no frame in between, so there is no
    // overlap.
    EXPECT_EQ(Device().ActiveVoices().size(), 1u);
    EXPECT_EQ(NewestClip(), "mfx_home");
}

// A first play creates the source at volumeMusic and ignores the volume asked for: 0.3 is passed
// and 0.8 is used. When an existing source is started again, the argument counts and gives 0.5.
TEST_F(SoundManagerTest, NewSourcesStartAtTheMusicVolumeReusedOnesAtTheVolumeAsked) {
    manager->volumeMusic = 0.8f;
    manager->PlayMusic("mfx_home", 0.3f);
    EXPECT_FLOAT_EQ(Music("mfx_home")->Volume, 0.8f);
    EXPECT_FLOAT_EQ(NewestVolume(), 0.8f);
    // Another music has to come in between, because asking again for the one that is playing would
    // change nothing.
    manager->PlayMusic("mfx_map_1");
    manager->PlayMusic("mfx_home", 0.5f);
    EXPECT_FLOAT_EQ(Music("mfx_home")->Volume, 0.5f);
    EXPECT_FLOAT_EQ(NewestVolume(), 0.5f);
}

TEST_F(SoundManagerTest, ReloadLetsTheOtherMusicsPlayOn) {
    manager->PlayMusic("mfx_home");
    // The third argument leaves running musics alone; without it this call would have stopped the
    // first one.
    manager->PlayMusic("mfx_map_1", 1.f, true);
    EXPECT_TRUE(manager->IsMusicPlay("mfx_home"));
    EXPECT_TRUE(manager->IsMusicPlay("mfx_map_1"));
    manager->StopAllMusic();
    EXPECT_FALSE(manager->IsMusicPlay("mfx_home"));
    EXPECT_FALSE(manager->IsMusicPlay("mfx_map_1"));
    EXPECT_EQ(manager->MusicSources().size(), 2u);  // stopped sources stay for reuse
}

TEST_F(SoundManagerTest, MusicOffStopsEverythingAndLaterPlaysAreSkipped) {
    manager->debugLevel = true;
    manager->PlayMusic("mfx_home");
    SoundManager::MusicOff();
    EXPECT_FALSE(manager->IsMusicPlay("mfx_home"));
    EXPECT_EQ(Device().ActiveVoiceCount(), 0);
    manager->PlayMusic("mfx_map_1");
    EXPECT_FALSE(manager->IsMusicPlay("mfx_map_1"));
    // Still one: a play skipped by the switch creates no source.
    EXPECT_EQ(manager->MusicSources().size(), 1u);
    EXPECT_EQ(CountLines("[SoundManager.class] - Is Music Off : mfx_map_1"), 1);

    manager->debugLevel = false;
    manager->PlayMusic("mfx_map_1");
    // The count is still the one from before, so the second skipped play logged nothing.
    EXPECT_EQ(CountLines("Is Music Off"), 1);
}

// The name is checked before anything is stopped, so a wrong name costs a log line and not the
// music.
TEST_F(SoundManagerTest, UnknownMusicLeavesTheCurrentOnePlaying) {
    manager->PlayMusic("mfx_home");
    manager->PlayMusic("mfx_map_9");
    EXPECT_TRUE(manager->IsMusicPlay("mfx_home"));
    EXPECT_EQ(manager->MusicSources().size(), 1u);
    EXPECT_EQ(CountLines("mfx_map_9"), 1);
}

TEST_F(SoundManagerTest, StopMusicStopsOnlyThatOne) {
    manager->PlayMusic("mfx_home");
    manager->PlayMusic("mfx_map_1", 1.f, true);
    manager->StopMusic("mfx_home");
    // A name without a source is ignored and does not disturb the others.
    manager->StopMusic("mfx_nothing");
    EXPECT_FALSE(manager->IsMusicPlay("mfx_home"));
    EXPECT_TRUE(manager->IsMusicPlay("mfx_map_1"));
}

// The two restart calls obey different switches: ReplayMusic follows the music switch,
// PlayContinue the sound switch. Each row sets the two to opposite values, so a call that looked
// at the wrong one would give the wrong result.
TEST_F(SoundManagerTest, ReplayAndContinueRestartAStoppedMusicByTheirOwnSwitch) {
    struct Case {
        const char* Name;
        bool MusicOn, SoundOn;
        std::function<void(SoundManager*)> Call;
        bool Restarts;
    };
    const Case cases[] = {
        {"replay, music on", true, false, [](SoundManager* m) { m->ReplayMusic("mfx_home"); }, true},
        {"replay, music off", false, true, [](SoundManager* m) { m->ReplayMusic("mfx_home"); }, false},
        {"continue, music off, sound on", false, true, [](SoundManager* m) { m->PlayContinue("mfx_home"); }, true},
        {"continue, sound off", true, false, [](SoundManager* m) { m->PlayContinue("mfx_home"); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Needed in each round, because the row before may have left music off and PlayMusic would
        // then be skipped.
        SoundManager::MusicOn();
        manager->PlayMusic("mfx_home");
        // Stopped by hand, so that in every row the source exists but is silent before the call
        // under test.
        manager->StopMusic("mfx_home");
        c.MusicOn ? SoundManager::MusicOn() : SoundManager::MusicOff();
        c.SoundOn ? SoundManager::SoundOn() : SoundManager::SoundOff();
        c.Call(manager);
        EXPECT_EQ(manager->IsMusicPlay("mfx_home"), c.Restarts);
        // Without this a restarted music would still be playing in the next round, and PlayMusic
        // would do nothing.
        manager->StopAllMusic();
    }
    // A music never played has no source to restart.
    SoundManager::MusicOn();
    manager->ReplayMusic("mfx_map_1");
    EXPECT_FALSE(manager->IsMusicPlay("mfx_map_1"));
}

// ---- sound effects ----

TEST_F(SoundManagerTest, OneShotTakesAPooledSourceAndGivesItBackAfterTheClip) {
    // An effect played without a volume of its own takes the manager's `volume`, here 0.6.
    manager->volume = 0.6f;
    manager->PlaySound("sfx_tick");
    ASSERT_EQ(PooledSources().size(), 1u);
    AudioSource* source = PooledSources()[0];
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_FLOAT_EQ(source->Volume, 0.6f);
    EXPECT_EQ(source->transform()->Position(), engine::Vec::Zero);
    EXPECT_EQ(NewestClip(), "sfx_tick");

    Wait(0.640625);  // clip 0.5 s + 0.15 s, less one frame
    EXPECT_EQ(Spawned(), 1);
    EXPECT_FALSE(source->IsPlaying());
    // The source is due back after 0.65 s. That falls between frame 41 (0.640625 s) and frame 42
    // (0.65625 s), so frame 42 is the first that can return it.
    Wait(Tick);
    EXPECT_EQ(Spawned(), 0);
    EXPECT_EQ(SoundPool()->CountDespawned(Pooled), 1);

    manager->PlaySound("sfx_long", 0.3f);  // the same instance is handed out again
    // No spare is left, so the returned instance was used again and no second one was made.
    EXPECT_EQ(SoundPool()->CountDespawned(Pooled), 0);
    EXPECT_FLOAT_EQ(NewestVolume(), 0.3f);
}

TEST_F(SoundManagerTest, SeveralOneShotsPlayAtOnceEachOnItsOwnSource) {
    manager->PlaySound("sfx_tick");
    manager->PlaySound("sfx_tick");
    manager->PlaySound("sfx_long");
    EXPECT_EQ(Spawned(), 3);
    EXPECT_EQ(Device().ActiveVoiceCount(), 3);
    // The longest effect needs 1.2 + 0.15 = 1.35 s, so after 1.5 s all three sources are back.
    Wait(1.5);
    EXPECT_EQ(Spawned(), 0);
}

// The first sound is there to leave 0.4 on the pooled source. The delayed play sets no volume, so
// it sounds at whatever the last user left.
TEST_F(SoundManagerTest, DelayedSoundStartsLaterKeepsThePooledVolumeAndReturnsAfterDelayPlusClip) {
    manager->PlaySound("sfx_tick", 0.4f);
    Wait(1);
    // The source must be back before the next play, or the pool would hand out another one without
    // the 0.4.
    ASSERT_EQ(Spawned(), 0);

    manager->PlaySoundDelay("sfx_long", 0.5f);  // 1.2 s clip
    AudioSource* source = PooledSources().at(0);
    EXPECT_FLOAT_EQ(source->Volume, 0.4f);
    EXPECT_EQ(Device().ActiveVoiceCount(), 0);
    Wait(0.5);
    EXPECT_EQ(NewestClip(), "sfx_long");
    EXPECT_FLOAT_EQ(NewestVolume(), 0.4f);
    // The return is due at 0.5 + 1.2 + 0.15 = 1.85 s. The two waits make 32 + 86 = 118 frames, or
    // 1.84375 s, just short of it.
    Wait(1.34375);  // 1.84375 s after the call
    EXPECT_EQ(Spawned(), 1);
    Wait(Tick);  // 1.859375 s: past 1.85 s
    EXPECT_EQ(Spawned(), 0);
}

TEST_F(SoundManagerTest, SoundAtPositionPlacesTheSource) {
    manager->PlaySoundAtPosition("sfx_tick", {3, 1, -2}, 0.9f);
    ASSERT_EQ(PooledSources().size(), 1u);
    // A plain effect is placed at the origin, so these coordinates can only have come from the
    // call.
    EXPECT_EQ(PooledSources()[0]->transform()->Position(), engine::Vector3(3, 1, -2));
    EXPECT_FLOAT_EQ(NewestVolume(), 0.9f);
}

TEST_F(SoundManagerTest, SoundOffTakesNothingFromThePoolAndLogsOnlyWhenDebugging) {
    // The switch is looked at before the pool, so a muted effect creates neither a pool nor a
    // source.
    SoundManager::SoundOff();
    manager->PlaySound("sfx_tick");
    EXPECT_TRUE(Lines().empty());
    manager->debugLevel = true;
    manager->PlaySound("sfx_tick");
    manager->PlaySoundDelay("sfx_long", 1);
    manager->PlaySoundAtPosition("sfx_tick", {1, 0, 0}, 1);  // silent, and logs nothing
    // Comparing the whole list also proves that nothing else was logged, including by the
    // positioned play.
    EXPECT_EQ(Lines(), (std::vector<std::string>{"[SoundManager.class] - Is Sound Off : sfx_tick",
                                                 "[SoundManager.class] - Is Sound Off : sfx_long"}));
    EXPECT_EQ(SoundPool(), nullptr);
    EXPECT_EQ(Device().PlayCount(), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("sound", -1), 0);  // the plays stored nothing
}

// Unlike an unknown music, an unknown effect is passed over without a message, even with debugging
// on.
TEST_F(SoundManagerTest, UnknownSoundPlaysNothingAndSaysNothing) {
    manager->debugLevel = true;
    manager->PlaySound("sfx_none");
    manager->PlaySound("SFX_TICK");  // names are case-sensitive
    manager->PlaySoundDelay("sfx_none", 0.1f);
    EXPECT_EQ(SoundPool(), nullptr);
    EXPECT_TRUE(Lines().empty());
    EXPECT_EQ(manager->GetAudioClipByName("sfx_tick")->Name(), "sfx_tick");
    EXPECT_EQ(manager->GetAudioClipByName("SFX_TICK"), nullptr);
    EXPECT_EQ(manager->GetAudioClipByName("mfx_home"), nullptr);  // musics are not sounds
}

TEST_F(SoundManagerTest, OneShotOnTheCallersSourceFollowsTheSoundSwitch) {
    auto* own = GameObject::Create("Voice")->AddComponent<AudioSource>();
    // Looking a clip up does not depend on the sound switch; only playing it does.
    auto clip = manager->GetAudioClipByName("sfx_long");
    SoundManager::SoundOff();
    manager->PlaySoundOneShot(own, clip);
    EXPECT_FALSE(own->IsPlaying());
    SoundManager::SoundOn();
    manager->PlaySoundOneShot(own, clip);
    // A null source is accepted and ignored, so one voice is expected below and not two.
    manager->PlaySoundOneShot(nullptr, clip);
    EXPECT_TRUE(own->IsPlaying());
    EXPECT_EQ(Device().ActiveVoiceCount(), 1);
    // The caller's source does the playing, so the pool is never needed.
    EXPECT_EQ(SoundPool(), nullptr);
}

TEST_F(SoundManagerTest, VibrationFollowsItsSwitch) {
    manager->PlayVibration();
    EXPECT_EQ(engine::Vibration::Count(), 0);  // never switched on
    SoundManager::VibrationOn();
    manager->PlayVibration();
    EXPECT_EQ(engine::Vibration::Count(), 1);
}

// The 0.5 s routine calls back on frame 32 and not on frame 31. The second routine ends at frame
// 16 with no callback, which must be allowed.
TEST_F(SoundManagerTest, TimeSoundRoutineCallsBackAfterItsTime) {
    int called = 0;
    manager->StartCoroutine(manager->TimeSoundRoutine(0.5f, [&] { ++called; }));
    manager->StartCoroutine(manager->TimeSoundRoutine(0.25f, nullptr));
    Wait(0.484375);
    EXPECT_EQ(called, 0);
    Wait(Tick);
    EXPECT_EQ(called, 1);
}

// ---- instance ----

TEST_F(SoundManagerTest, InstanceIsTheActiveManagerAndIsNeverMade) {
    EXPECT_EQ(SoundManager::Instance(), manager);
    engine::DestroyImmediate(manager->gameObject());
    // With the manager gone the lookup gives null and puts no new one in the scene.
    EXPECT_EQ(SoundManager::Instance(), nullptr);

    auto* inactive = MakeManager();
    // It was active when created, so switching it off must also take it out of the lookup.
    inactive->gameObject()->SetActive(false);
    EXPECT_EQ(SoundManager::Instance(), nullptr);
    EXPECT_EQ(engine::FindObjectsOfType<SoundManager>().size(), 0u);

    auto* next = MakeManager();
    // The new manager is found although the inactive one still exists.
    EXPECT_EQ(SoundManager::Instance(), next);
}

// ---- shortcuts ----

class SoundShortcutTest : public SoundManagerTest {
protected:
    // Extends the base setup with a clip for every name the shortcuts use, then replaces the
    // manager's short lists, since it plays only what its lists hold.
    void SetUp() override {
        SoundManagerTest::SetUp();
        double hz = 200;
        // The pitch is raised before each use, so the first clip has 240 Hz, the next 280 Hz, and
        // no two made here are alike.
        for (const auto& name : SoundUtils::SoundNames()) AddClip(name, 0.1, hz += 40);
        for (const auto& name : SoundUtils::MusicNames()) AddClip(name, 1.0, hz += 40);
        manager->sounds = SoundUtils::SoundNames();
        manager->musics = SoundUtils::MusicNames();
    }
    // What one call put on the device: its clip name, or "" when it played nothing.
    std::string Played(const std::function<void()>& call) {
        Wait(0.5);  // earlier one-shots are over
        // Taken after the wait and just before the call, so the difference belongs to this call
        // alone. A music that is already playing gives "" here, because asking for it again starts
        // no voice.
        const int before = Device().PlayCount();
        call();
        return Device().PlayCount() == before ? "" : NewestClip();
    }
};

TEST_F(SoundShortcutTest, EachShortcutPlaysItsName) {
    // The musics come first, each different from the one before, so each starts a new voice. Some
    // clip names do not follow their function's name, as with GreenScream and ThiefDeath, so the
    // table is the place to look them up.
    const std::pair<std::function<void()>, const char*> table[] = {
        {SoundUtils::MusicMenu, "mfx_home"},
        {[] { SoundUtils::MusicMap(0); }, "mfx_map_0"},
        {[] { SoundUtils::MusicMap(3); }, "mfx_map_3"},
        {SoundUtils::MusicGame, ""},
        {SoundUtils::FootStep, "sfx_foot_step"},
        {SoundUtils::RewardShow, "sfx_reward_show"},
        {SoundUtils::Win, "sfx_win"},
        {SoundUtils::Lose, "sfx_lose"},
        {SoundUtils::TimeUp, "sfx_timeup"},
        {SoundUtils::Tick, "sfx_tick"},
        {SoundUtils::ClaimItem, "sfx_claim_item"},
        {SoundUtils::PutItem, "sfx_put_item"},
        {SoundUtils::Death, "sfx_death"},
        {SoundUtils::BabyCry, "sfx_baby_cry"},
        {SoundUtils::ThiefDeath, "sfx_death_thief"},
        {SoundUtils::DoorOpen, "sfx_door_open"},
        {SoundUtils::GreenScream, "sfx_green_footstep"},
        {SoundUtils::BottleSpin, "sfx_bottle_spin"},
        {SoundUtils::Punch, "sfx_punch"},
        {Jq_SoundUtils::Open, "sfx_open"},
        {Jq_SoundUtils::Close, "sfx_close"},
        {Jq_SoundUtils::ClickButtonLow, "sfx_button_low"},
        {Jq_SoundUtils::ClickButtonHigh, "sfx_button_high"},
        {Jq_SoundUtils::ClickButtonPurchase, "sfx_purchase"},
    };
    for (const auto& [call, name] : table) EXPECT_EQ(Played(call), name);
}

TEST_F(SoundShortcutTest, ShortcutsPlayAtTheManagersVolume) {
    manager->volume = 0.35f;
    // The returned name is not needed; the call is wrapped so that earlier effects have ended and
    // its voice is the newest.
    Played(SoundUtils::Win);
    EXPECT_FLOAT_EQ(NewestVolume(), 0.35f);
    Played(Jq_SoundUtils::ClickButtonHigh);
    EXPECT_FLOAT_EQ(NewestVolume(), 0.35f);
}

TEST_F(SoundShortcutTest, EachCharacterHasItsVoiceAndNoneHasNone) {
    using Type = GameEnum::CharacterType;
    // The last two rows are numbers outside the enum. They must play nothing, the same as None.
    const std::pair<Type, const char*> table[] = {
        {Type::Baby, "sfx_choose_baby"},
        {Type::Clown, "sfx_choose_clown"},
        {Type::Dad, "sfx_choose_dad"},
        {Type::Mom, "sfx_choose_mom"},
        {Type::Uncle, "sfx_choose_uncle"},
        {Type::Police, "sfx_choose_police"},
        {Type::Thief, "sfx_choose_thief"},
        {Type::Grimace, "sfx_choose_grimace"},
        {Type::None, ""},
        {static_cast<Type>(42), ""},
        {static_cast<Type>(-1), ""},
    };
    // The lambda copies `type` into a capture of its own, because C++17 does not let a lambda
    // capture a structured binding directly.
    for (const auto& [type, name] : table)
        EXPECT_EQ(Played([type = type] { SoundUtils::ChooseCharacter(type); }), name) << static_cast<int>(type);
}

TEST_F(SoundShortcutTest, BlueScreamPicksEitherScream) {
    // A fixed seed makes the same picks on every run, so the test cannot pass one time and fail
    // the next.
    engine::Random::InitState(7);
    std::set<std::string> heard;
    for (int i = 0; i < 40; ++i) heard.insert(Played(SoundUtils::BlueScream));
    // The set must match exactly: both screams were heard, and no call stayed silent, since that
    // would have added "".
    EXPECT_EQ(heard, (std::set<std::string>{"sfx_blue_scream_0", "sfx_blue_scream_1"}));
}

// The shortcuts look the manager up for each call, so they must accept finding none, for music as
// well as for effects.
TEST_F(SoundShortcutTest, ShortcutsDoNothingWithoutAManager) {
    engine::DestroyImmediate(manager->gameObject());
    EXPECT_EQ(Played(SoundUtils::Tick), "");
    EXPECT_EQ(Played(SoundUtils::MusicMenu), "");
    EXPECT_EQ(Played(Jq_SoundUtils::Open), "");
}

}  // namespace
