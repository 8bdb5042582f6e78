#pragma once
#include <string>
#include <type_traits>
#include <vector>

// The game's sounds, one fixed name per shortcut, played through the scene's SoundManager (nothing
// happens when the scene has none).
class SoundUtils {
public:
    static void MusicMenu();
    static void MusicMap(int mapId);
    static void MusicGame();
    static void FootStep();
    static void RewardShow();
    static void Win();
    static void Lose();
    static void TimeUp();
    static void Tick();
    static void ClaimItem();
    static void PutItem();
    static void Death();
    static void BabyCry();
    static void ThiefDeath();
    static void DoorOpen();
    // One of the two screams, at random.
    static void BlueScream();
    static void GreenScream();
    static void BottleSpin();
    // The character's voice, by the game's character enumeration (Baby .. Grimace); None and any
    // other value play nothing. A template so the framework needs no game headers.
    template <typename CharacterType>
    requires std::is_enum_v<CharacterType>
    static void ChooseCharacter(CharacterType type) { ChooseCharacterByIndex(static_cast<int>(type)); }
    static void ChooseCharacterByIndex(int characterType);
    static void Punch();

    // The voice ChooseCharacter plays for an enumeration value, or "" for none.
    static std::string CharacterVoice(int characterType);
    // Every name the shortcuts of the game and of the interface can play (sounds and musics);
    // the scenes' manager lists must hold them, and assets/sounds defines each.
    static const std::vector<std::string>& SoundNames();
    static const std::vector<std::string>& MusicNames();
};
