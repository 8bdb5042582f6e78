/*
 * Groups the enumerations in one struct that serves as a scope, together with static conversions
 * between values, names and integers. ToString and TryParse are overloaded once per enum, and the
 * argument's type selects the right one. The templates Parse and ToUpperString build on those
 * overloads, so they work for any enum that has them, while ToInt is a bare cast. Nothing here
 * holds state.
 */
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The game's shared enumerations. Member names double as animator state and trigger names and,
// upper-cased, as the character name shown to the player, so ToString gives them exactly.
struct GameEnum {
    // Each enum here numbers its members from 0 without gaps, and each number is written out, so
    // moving a member within the list does not change its value. The fixed int32_t base makes a
    // cast from any 32-bit integer well defined, even when the result is no member.
    enum class ItemType : int32_t { Diamond = 0,
                                    Gold = 1,
                                    Skin = 2,
                                    Box = 3 };
    enum class ControllerType : int32_t { Mobile = 0,
                                          Keyboard = 1,
                                          BlueStack = 2 };
    enum class BodyType : int32_t { Body = 0,
                                    CardBoard = 1 };
    enum class AnimationType : int32_t { Idle = 0,
                                         Run = 1,
                                         Walk = 2,
                                         Attack = 3,
                                         Die = 4,
                                         Grounded = 5,
                                         Dance = 6 };
    // A separate type from AnimationType, so the compiler refuses to mix the two even where member
    // names agree.
    enum class AnimationShowType : int32_t { Idle = 0,
                                             Run = 1,
                                             Cry = 2,
                                             Happy = 3 };
    enum class ItemCatchType : int32_t { Catch = 0,
                                         Release = 1 };
    enum class SceneType : int32_t { Home = 0,
                                     GamePlay = 1 };
    enum class EndGameType : int32_t { Win = 0,
                                       Lose = 1 };
    enum class MapType : int32_t { LightBulbs = 0,
                                   GasCanister = 1,
                                   Lookies = 2,
                                   Sugar = 3,
                                   Crystal = 4 };
    enum class MonsterAttackType : int32_t { FollowTarget = 0,
                                             Patrol = 1 };
    enum class ChatBubbleType : int32_t { Player = 0,
                                          Bot = 1 };
    // None is 0, so a value-initialised BoosterType means no booster.
    enum class BoosterType : int32_t { None = 0,
                                       Magnet = 1,
                                       Speed = 2,
                                       Invisible = 3,
                                       GPS = 4 };
    enum class CatchType : int32_t { Catch = 0,
                                     Release = 1,
                                     Clear = 2 };
    enum class DoorType : int32_t { Slide = 0,
                                    Hidden = 1 };
    enum class LevelType : int32_t { Collect = 0,
                                     FindBaby = 1,
                                     BabyHide = 2 };
    // None is the last member here, not 0: a value-initialised CharacterType is Baby, and code
    // that means no character has to say None explicitly.
    enum class CharacterType : int32_t {
        Baby = 0,
        Clown = 1,
        Dad = 2,
        Mom = 3,
        Uncle = 4,
        Police = 5,
        Thief = 6,
        Grimace = 7,
        None = 8
    };
    // There is no None member, and 0 is Block, a real item. Whether a level collects anything has
    // to be read from its LevelType, not from this value.
    enum class CollectItemType : int32_t { Block = 0,
                                           Car = 1,
                                           Money = 2,
                                           GrimaceShake = 3,
                                           Coca = 4 };
    // With None at 0, a value-initialised ChooseYourRoleType is None.
    enum class ChooseYourRoleType : int32_t { None = 0,
                                              Role = 1 };

    // Member name of a value; "" for a value that is no member (a cast integer out of range).
    static std::string_view ToString(ItemType value);
    // Scoped enums do not convert from integers, so a plain number fits none of these overloads
    // and must first be cast to the enum that is meant.
    static std::string_view ToString(ControllerType value);
    static std::string_view ToString(BodyType value);
    static std::string_view ToString(AnimationType value);
    static std::string_view ToString(AnimationShowType value);
    static std::string_view ToString(ItemCatchType value);
    static std::string_view ToString(SceneType value);
    static std::string_view ToString(EndGameType value);
    static std::string_view ToString(MapType value);
    static std::string_view ToString(MonsterAttackType value);
    static std::string_view ToString(ChatBubbleType value);
    static std::string_view ToString(BoosterType value);
    static std::string_view ToString(CatchType value);
    static std::string_view ToString(DoorType value);
    static std::string_view ToString(LevelType value);
    static std::string_view ToString(CharacterType value);
    static std::string_view ToString(CollectItemType value);
    static std::string_view ToString(ChooseYourRoleType value);

    // Value of a member name (exact, case-sensitive); false leaves `out` untouched.
    static bool TryParse(std::string_view name, ItemType& out);
    // The type of out decides which names are accepted: "Idle" parses as AnimationType and as
    // AnimationShowType, while "Dance" parses only as the former.
    static bool TryParse(std::string_view name, ControllerType& out);
    static bool TryParse(std::string_view name, BodyType& out);
    static bool TryParse(std::string_view name, AnimationType& out);
    static bool TryParse(std::string_view name, AnimationShowType& out);
    static bool TryParse(std::string_view name, ItemCatchType& out);
    static bool TryParse(std::string_view name, SceneType& out);
    static bool TryParse(std::string_view name, EndGameType& out);
    static bool TryParse(std::string_view name, MapType& out);
    static bool TryParse(std::string_view name, MonsterAttackType& out);
    static bool TryParse(std::string_view name, ChatBubbleType& out);
    static bool TryParse(std::string_view name, BoosterType& out);
    static bool TryParse(std::string_view name, CatchType& out);
    static bool TryParse(std::string_view name, DoorType& out);
    static bool TryParse(std::string_view name, LevelType& out);
    static bool TryParse(std::string_view name, CharacterType& out);
    static bool TryParse(std::string_view name, CollectItemType& out);
    static bool TryParse(std::string_view name, ChooseYourRoleType& out);

    // E cannot be deduced from a text and has to be named: Parse<GameEnum::LevelType>("BabyHide")
    // holds BabyHide, while "babyhide" gives nullopt.
    template <typename E>
    static std::optional<E> Parse(std::string_view name) {
        // Initialised so that it has a defined value, though it is returned only after TryParse
        // has set it.
        E value{};
        if (!TryParse(name, value)) return std::nullopt;
        return value;
    }

    // The member name in upper case, as announced after the character wheel stops (BABY, POLICE...).
    template <typename E>
    static std::string ToUpperString(E value) {
        // An own copy, because the view refers to constant text that must not be changed.
        std::string text(ToString(value));
        // Shifts the letters a to z only, independent of the locale: 'b' - 'a' + 'A' is 'B'.
        // Capitals stay and no space is added between words, so GrimaceShake becomes GRIMACESHAKE.
        // A value that is no member gives an empty string.
        for (char& c : text)
            if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        return text;
    }

    // Police gives 5. The way back is a static_cast, which does not check that the number is a
    // member.
    template <typename E>
    static int32_t ToInt(E value) {
        return static_cast<int32_t>(value);
    }
};
