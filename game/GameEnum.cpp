/*
 * Translates enum values to member names and back through one constant table per enum. NameOf and
 * ValueOf hold the two searches, and the macro at the end generates a ToString and a TryParse for
 * each enum on top of them. A new enum needs a table here, a macro line and two declarations in
 * the header; a new member needs a table row and a larger table size.
 */
#include "game/GameEnum.h"

#include <array>
#include <utility>

namespace {

// N is written by hand for each table and must equal its number of rows. Too many rows fail to
// compile, but too few leave filler rows with value 0 and an empty name, and then an empty text
// would parse as the member numbered 0.
template <typename E, size_t N>
using NameTable = std::array<std::pair<E, std::string_view>, N>;

// Looks for the value itself instead of using it as an index, so row order is free and a cast
// integer out of range cannot read past the table. The view points at a string literal and stays
// valid for the whole run.
template <typename E, size_t N>
std::string_view NameOf(const NameTable<E, N>& table, E value) {
    for (const auto& [member, name] : table)
        if (member == value) return name;
    // Reached when no row matches, for instance for a CharacterType cast from 9, whose members end
    // at 8.
    return {};
}

// Compares the complete text, so "gold" or "Gold " does not find Gold. Only a match writes to out,
// which lets a caller put a default there first.
template <typename E, size_t N>
bool ValueOf(const NameTable<E, N>& table, std::string_view name, E& out) {
    for (const auto& [member, memberName] : table) {
        if (memberName == name) {
            out = member;
            return true;
        }
    }
    return false;
}

using G = GameEnum;

// The outer braces belong to std::array, the next to the array inside it, and the innermost to
// each pair.
constexpr NameTable<G::ItemType, 4> ItemTypeNames{{{G::ItemType::Diamond, "Diamond"},
                                                   {G::ItemType::Gold, "Gold"},
                                                   {G::ItemType::Skin, "Skin"},
                                                   {G::ItemType::Box, "Box"}}};
constexpr NameTable<G::ControllerType, 3> ControllerTypeNames{{{G::ControllerType::Mobile, "Mobile"},
                                                               {G::ControllerType::Keyboard, "Keyboard"},
                                                               {G::ControllerType::BlueStack, "BlueStack"}}};
constexpr NameTable<G::BodyType, 2> BodyTypeNames{{{G::BodyType::Body, "Body"}, {G::BodyType::CardBoard, "CardBoard"}}};
constexpr NameTable<G::AnimationType, 7> AnimationTypeNames{{{G::AnimationType::Idle, "Idle"},
                                                             {G::AnimationType::Run, "Run"},
                                                             {G::AnimationType::Walk, "Walk"},
                                                             {G::AnimationType::Attack, "Attack"},
                                                             {G::AnimationType::Die, "Die"},
                                                             {G::AnimationType::Grounded, "Grounded"},
                                                             {G::AnimationType::Dance, "Dance"}}};
// Idle and Run have the same names and numbers as in AnimationType, but the enums part after that:
// 2 is Cry here and Walk there. Convert between them by name, not by number.
constexpr NameTable<G::AnimationShowType, 4> AnimationShowTypeNames{{{G::AnimationShowType::Idle, "Idle"},
                                                                     {G::AnimationShowType::Run, "Run"},
                                                                     {G::AnimationShowType::Cry, "Cry"},
                                                                     {G::AnimationShowType::Happy, "Happy"}}};
constexpr NameTable<G::ItemCatchType, 2> ItemCatchTypeNames{
    {{G::ItemCatchType::Catch, "Catch"}, {G::ItemCatchType::Release, "Release"}}};
constexpr NameTable<G::SceneType, 2> SceneTypeNames{
    {{G::SceneType::Home, "Home"}, {G::SceneType::GamePlay, "GamePlay"}}};
constexpr NameTable<G::EndGameType, 2> EndGameTypeNames{{{G::EndGameType::Win, "Win"}, {G::EndGameType::Lose, "Lose"}}};
constexpr NameTable<G::MapType, 5> MapTypeNames{{{G::MapType::LightBulbs, "LightBulbs"},
                                                 {G::MapType::GasCanister, "GasCanister"},
                                                 {G::MapType::Lookies, "Lookies"},
                                                 {G::MapType::Sugar, "Sugar"},
                                                 {G::MapType::Crystal, "Crystal"}}};
constexpr NameTable<G::MonsterAttackType, 2> MonsterAttackTypeNames{
    {{G::MonsterAttackType::FollowTarget, "FollowTarget"}, {G::MonsterAttackType::Patrol, "Patrol"}}};
constexpr NameTable<G::ChatBubbleType, 2> ChatBubbleTypeNames{
    {{G::ChatBubbleType::Player, "Player"}, {G::ChatBubbleType::Bot, "Bot"}}};
// GPS is all capitals, and the search respects case, so "Gps" is not found.
constexpr NameTable<G::BoosterType, 5> BoosterTypeNames{{{G::BoosterType::None, "None"},
                                                         {G::BoosterType::Magnet, "Magnet"},
                                                         {G::BoosterType::Speed, "Speed"},
                                                         {G::BoosterType::Invisible, "Invisible"},
                                                         {G::BoosterType::GPS, "GPS"}}};
// Catch and Release agree with ItemCatchType in name and number; Clear exists only here, so its
// name fails to parse as an ItemCatchType.
constexpr NameTable<G::CatchType, 3> CatchTypeNames{
    {{G::CatchType::Catch, "Catch"}, {G::CatchType::Release, "Release"}, {G::CatchType::Clear, "Clear"}}};
constexpr NameTable<G::DoorType, 2> DoorTypeNames{{{G::DoorType::Slide, "Slide"}, {G::DoorType::Hidden, "Hidden"}}};
constexpr NameTable<G::LevelType, 3> LevelTypeNames{
    {{G::LevelType::Collect, "Collect"}, {G::LevelType::FindBaby, "FindBaby"}, {G::LevelType::BabyHide, "BabyHide"}}};
// The None row makes "None" a name that parses successfully, so a caller that needs a real
// character must check for it separately.
constexpr NameTable<G::CharacterType, 9> CharacterTypeNames{{{G::CharacterType::Baby, "Baby"},
                                                             {G::CharacterType::Clown, "Clown"},
                                                             {G::CharacterType::Dad, "Dad"},
                                                             {G::CharacterType::Mom, "Mom"},
                                                             {G::CharacterType::Uncle, "Uncle"},
                                                             {G::CharacterType::Police, "Police"},
                                                             {G::CharacterType::Thief, "Thief"},
                                                             {G::CharacterType::Grimace, "Grimace"},
                                                             {G::CharacterType::None, "None"}}};
constexpr NameTable<G::CollectItemType, 5> CollectItemTypeNames{{{G::CollectItemType::Block, "Block"},
                                                                 {G::CollectItemType::Car, "Car"},
                                                                 {G::CollectItemType::Money, "Money"},
                                                                 {G::CollectItemType::GrimaceShake, "GrimaceShake"},
                                                                 {G::CollectItemType::Coca, "Coca"}}};
constexpr NameTable<G::ChooseYourRoleType, 2> ChooseYourRoleTypeNames{
    {{G::ChooseYourRoleType::None, "None"}, {G::ChooseYourRoleType::Role, "Role"}}};

}  // namespace

// Pastes the enum's name and Names together, so GAME_ENUM_NAMES(ItemType) searches ItemTypeNames.
// A table must therefore be named exactly after its enum, or the line does not compile.
#define GAME_ENUM_NAMES(Enum)                                                              \
    std::string_view GameEnum::ToString(Enum value) { return NameOf(Enum##Names, value); } \
    bool GameEnum::TryParse(std::string_view name, Enum& out) { return ValueOf(Enum##Names, name, out); }

// One line for each enum declared in the header. Leaving one out still compiles, but any use of
// that enum's ToString or TryParse then fails at link time.
GAME_ENUM_NAMES(ItemType)
GAME_ENUM_NAMES(ControllerType)
GAME_ENUM_NAMES(BodyType)
GAME_ENUM_NAMES(AnimationType)
GAME_ENUM_NAMES(AnimationShowType)
GAME_ENUM_NAMES(ItemCatchType)
GAME_ENUM_NAMES(SceneType)
GAME_ENUM_NAMES(EndGameType)
GAME_ENUM_NAMES(MapType)
GAME_ENUM_NAMES(MonsterAttackType)
GAME_ENUM_NAMES(ChatBubbleType)
GAME_ENUM_NAMES(BoosterType)
GAME_ENUM_NAMES(CatchType)
GAME_ENUM_NAMES(DoorType)
GAME_ENUM_NAMES(LevelType)
GAME_ENUM_NAMES(CharacterType)
GAME_ENUM_NAMES(CollectItemType)
GAME_ENUM_NAMES(ChooseYourRoleType)

#undef GAME_ENUM_NAMES
