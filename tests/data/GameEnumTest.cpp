/*
 * Pins the names and numeric values of the game's enumerations, and the text built from them. One
 * template walks a list of names, turning each position into a value, then into text and back. The
 * lists must therefore follow the numeric order of the members, starting from 0, and a renamed,
 * moved or appended member makes its list fail.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/GameContext.h"
#include "game/GameEnum.h"
#include "game/Tags.h"

namespace {

// Every member of E, by value 0..count-1, must have the given name and read back from it.
template <typename E>
void ExpectNames(const std::vector<std::string>& names) {
    for (size_t i = 0; i < names.size(); ++i) {
        // The position in the list is the value under test, so the third name must belong to value
        // 2.
        auto value = static_cast<E>(static_cast<int32_t>(i));
        EXPECT_EQ(GameEnum::ToString(value), names[i]);
        auto parsed = GameEnum::Parse<E>(names[i]);
        // The check must come before the dereference below. On failure it leaves this helper only,
        // and the calling test goes on to the next enumeration.
        ASSERT_TRUE(parsed) << names[i];
        EXPECT_EQ(*parsed, value);
    }
    // The first value after the list must have no name, which catches a member appended to the
    // enumeration but not to the list. For SceneType, with two names, that is value 2.
    EXPECT_EQ(GameEnum::ToString(static_cast<E>(static_cast<int32_t>(names.size()))), "");
    EXPECT_FALSE(GameEnum::Parse<E>("NoSuchMember"));
    // Empty text must not parse either, even though ToString gives it for unknown values; the two
    // are not inverses there.
    EXPECT_FALSE(GameEnum::Parse<E>(""));
}

TEST(GameEnumTest, EveryEnumerationNamesItsMembersBothWays) {
    using G = GameEnum;
    ExpectNames<G::ItemType>({"Diamond", "Gold", "Skin", "Box"});
    ExpectNames<G::ControllerType>({"Mobile", "Keyboard", "BlueStack"});
    ExpectNames<G::BodyType>({"Body", "CardBoard"});
    ExpectNames<G::AnimationType>({"Idle", "Run", "Walk", "Attack", "Die", "Grounded", "Dance"});
    ExpectNames<G::AnimationShowType>({"Idle", "Run", "Cry", "Happy"});
    ExpectNames<G::ItemCatchType>({"Catch", "Release"});
    ExpectNames<G::SceneType>({"Home", "GamePlay"});
    ExpectNames<G::EndGameType>({"Win", "Lose"});
    ExpectNames<G::MapType>({"LightBulbs", "GasCanister", "Lookies", "Sugar", "Crystal"});
    ExpectNames<G::MonsterAttackType>({"FollowTarget", "Patrol"});
    ExpectNames<G::ChatBubbleType>({"Player", "Bot"});
    // None comes first here and has value 0, but in CharacterType it comes last with value 8. Code
    // cannot assume that 0 means none for every enumeration.
    ExpectNames<G::BoosterType>({"None", "Magnet", "Speed", "Invisible", "GPS"});
    ExpectNames<G::CatchType>({"Catch", "Release", "Clear"});
    ExpectNames<G::DoorType>({"Slide", "Hidden"});
    ExpectNames<G::LevelType>({"Collect", "FindBaby", "BabyHide"});
    ExpectNames<G::CharacterType>({"Baby", "Clown", "Dad", "Mom", "Uncle", "Police", "Thief", "Grimace", "None"});
    ExpectNames<G::CollectItemType>({"Block", "Car", "Money", "GrimaceShake", "Coca"});
    ExpectNames<G::ChooseYourRoleType>({"None", "Role"});
}

TEST(GameEnumTest, NamesAreCaseSensitive) {
    // The exact spellings are "GPS" and "Idle"; text in another case gives no value instead of a
    // near match.
    EXPECT_FALSE(GameEnum::Parse<GameEnum::BoosterType>("gps"));
    EXPECT_FALSE(GameEnum::Parse<GameEnum::AnimationType>("idle"));
}

TEST(GameEnumTest, AnnouncedCharacterNameIsTheMemberNameUpperCased) {
    // The upper-case form is for display: since parsing is case-sensitive, "GRIMACE" would not
    // read back as a member.
    EXPECT_EQ(GameEnum::ToUpperString(GameEnum::CharacterType::Grimace), "GRIMACE");
    EXPECT_EQ(GameEnum::ToUpperString(GameEnum::CharacterType::Police), "POLICE");
    EXPECT_EQ(GameEnum::ToUpperString(GameEnum::CharacterType::Dad), "DAD");
}

TEST(GameEnumTest, TutorialTagsEndWithThePlayId) {
    // Id 0 is written out like the others and not dropped, so the first tag also ends with a
    // number.
    EXPECT_EQ(Tags::WithPlayId(Tags::PointBabyPrefix, 0), "Point_Baby_0");
    EXPECT_EQ(Tags::WithPlayId(Tags::PointChoosePrefix, 2), "Point_Choose_2");
}

}  // namespace
