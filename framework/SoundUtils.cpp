/*
 * Maps each game event to a fixed clip name and hands it to the SoundManager through two helpers,
 * Sound and Music, which look the manager up on each call. Character voices come from a table
 * indexed by the enumeration value. SoundNames and MusicNames list the playable names, so a new
 * shortcut needs its name added there as well.
 */
#include "framework/SoundUtils.h"

#include <iterator>

#include "engine/core/Random.h"
#include "framework/SoundManager.h"

namespace {
// Fetches the manager afresh each time, so no pointer is kept here across scene changes.
void Sound(const std::string& name) {
    if (SoundManager* manager = SoundManager::Instance()) manager->PlaySound(name);
}
void Music(const std::string& name) {
    if (SoundManager* manager = SoundManager::Instance()) manager->PlayMusic(name);
}

// Voices in the order of the character enumeration.
const char* const Voices[] = {"sfx_choose_baby", "sfx_choose_clown", "sfx_choose_dad", "sfx_choose_mom",
                              "sfx_choose_uncle", "sfx_choose_police", "sfx_choose_thief", "sfx_choose_grimace"};
// Follows the table, so adding a voice widens the range CharacterVoice accepts and the list
// SoundNames returns.
constexpr int VoiceCount = static_cast<int>(std::size(Voices));
// Used only to build MusicNames. MusicMap does not check its mapId against it; an unlisted name is
// refused by the manager.
constexpr int MapCount = 4;
}  // namespace

void SoundUtils::MusicMenu() { Music("mfx_home"); }
void SoundUtils::MusicMap(int mapId) { Music("mfx_map_" + std::to_string(mapId)); }
void SoundUtils::MusicGame() {}
void SoundUtils::FootStep() { Sound("sfx_foot_step"); }
void SoundUtils::RewardShow() { Sound("sfx_reward_show"); }
void SoundUtils::Win() { Sound("sfx_win"); }
void SoundUtils::Lose() { Sound("sfx_lose"); }
void SoundUtils::TimeUp() { Sound("sfx_timeup"); }
void SoundUtils::Tick() { Sound("sfx_tick"); }
void SoundUtils::ClaimItem() { Sound("sfx_claim_item"); }
void SoundUtils::PutItem() { Sound("sfx_put_item"); }
void SoundUtils::Death() { Sound("sfx_death"); }
void SoundUtils::BabyCry() { Sound("sfx_baby_cry"); }
void SoundUtils::ThiefDeath() { Sound("sfx_death_thief"); }
void SoundUtils::DoorOpen() { Sound("sfx_door_open"); }
// The number drawn is 0 or 1, matching the two blue scream names in SoundNames.
void SoundUtils::BlueScream() { Sound("sfx_blue_scream_" + std::to_string(engine::Random::Range(0, 2))); }
void SoundUtils::GreenScream() { Sound("sfx_green_footstep"); }
void SoundUtils::BottleSpin() { Sound("sfx_bottle_spin"); }
void SoundUtils::Punch() { Sound("sfx_punch"); }

// Value 2 gives "sfx_choose_dad", while -1 and 8 fall outside the eight entries and give "".
std::string SoundUtils::CharacterVoice(int characterType) {
    return characterType >= 0 && characterType < VoiceCount ? Voices[characterType] : "";
}

void SoundUtils::ChooseCharacterByIndex(int characterType) {
    std::string voice = CharacterVoice(characterType);
    if (!voice.empty()) Sound(voice);
}

// Built on the first call and kept for the whole run, so the returned reference stays valid. Names
// are written out by hand except the voices, which are appended from their table.
const std::vector<std::string>& SoundUtils::SoundNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> all = {
            "sfx_foot_step", "sfx_reward_show", "sfx_win", "sfx_lose", "sfx_timeup",
            "sfx_tick", "sfx_claim_item", "sfx_put_item", "sfx_death", "sfx_baby_cry",
            "sfx_death_thief", "sfx_door_open", "sfx_blue_scream_0", "sfx_blue_scream_1", "sfx_green_footstep",
            "sfx_bottle_spin", "sfx_punch", "sfx_open", "sfx_close", "sfx_button_low",
            "sfx_button_high", "sfx_purchase"};
        all.insert(all.end(), std::begin(Voices), std::end(Voices));
        return all;
    }();
    return names;
}

const std::vector<std::string>& SoundUtils::MusicNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> all = {"mfx_home"};
        // Adds "mfx_map_0" to "mfx_map_3", which makes five names with the menu music.
        for (int map = 0; map < MapCount; ++map) all.push_back("mfx_map_" + std::to_string(map));
        return all;
    }();
    return names;
}
