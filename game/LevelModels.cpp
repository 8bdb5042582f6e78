/*
 * Builds two level tables and tracks the player's progress through them. The campaign table gives
 * each row a PlayId equal to its position; the role table is searched by character instead. Both
 * are built on first use and then stay constant. Progress lives in VexSave::VexConfig.LevelData,
 * which GetData creates on demand: one PlayId for the campaign, and one LevelOwner per map whose
 * PlayId counts within that map's rows only. The two PassLevel overloads advance these separate
 * counters and save.
 */
#include "game/LevelModels.h"

#include <algorithm>
#include <cstdint>

#include "data/VexSave.h"
#include "engine/core/Random.h"

using Level = GameEnum::LevelType;
using Character = GameEnum::CharacterType;
using Booster = GameEnum::BoosterType;
using Item = GameEnum::CollectItemType;

namespace {

// The table rows are brace-initialised, so the order of these fields must match the columns. A row
// has no PlayId of its own, because its position supplies it.
struct CampaignRow {
    int Id;
    Level LevelType;
    Character CharacterType;
    Booster BoosterType;
    Item CollectItemType;  // Block where the row collects nothing
    int MaxItem, NumberBaby, NumberAdult, TimeLevel;
    bool IsTutorial;
};

// Saved progress refers to row positions, so inserting or removing a row in the middle makes
// existing saves point at different levels; adding at the end does not. The fourth row, for
// example, becomes PlayId 3: map 0, Grimace, 5 GrimaceShake to collect, 6 babies, 3 adults and 100
// seconds.
std::vector<LevelConfig> BuildCampaign() {
    constexpr Level C = Level::Collect, F = Level::FindBaby, H = Level::BabyHide;
    constexpr Booster No = Booster::None;
    // Fills the item column of hide and find rows. It equals Item::Block, so MaxItem 0 is what
    // tells such a row from one that really collects blocks, like the Dad row with MaxItem 5.
    constexpr Item Na = Item::Block;
    // clang-format off
    static constexpr CampaignRow Rows[] = {
        {0, F, Character::Dad,     No,                Na,                 0, 2, 0, 100, true},
        {0, H, Character::Baby,    No,                Na,                 0, 2, 1,  35, true},
        {0, F, Character::Mom,     No,                Na,                 0, 6, 2, 100, true},
        {0, C, Character::Grimace, Booster::Magnet,   Item::GrimaceShake, 5, 6, 3, 100, false},
        {0, F, Character::Uncle,   Booster::GPS,      Na,                 0, 6, 3, 100, false},
        {1, H, Character::Baby,    Booster::Invisible, Na,                0, 6, 3,  45, false},
        {1, C, Character::Thief,   No,                Item::Money,        5, 6, 3, 100, false},
        {1, F, Character::Mom,     Booster::Speed,    Na,                 0, 9, 5, 100, false},
        {0, H, Character::Baby,    No,                Na,                 0, 9, 5,  45, false},
        {1, F, Character::Clown,   No,                Na,                 0, 9, 5, 100, false},
        {2, C, Character::Uncle,   No,                Item::Coca,         5, 6, 3, 100, false},
        {1, F, Character::Thief,   No,                Na,                 0, 6, 3,  90, false},
        {2, F, Character::Police,  No,                Na,                 0, 9, 5, 100, false},
        {0, H, Character::Baby,    No,                Na,                 0, 9, 5,  45, false},
        {1, C, Character::Mom,     No,                Item::Car,          5, 9, 5, 100, false},
        {3, F, Character::Grimace, No,                Na,                 0, 6, 3, 100, false},
        {3, F, Character::Police,  No,                Na,                 0, 6, 3, 100, false},
        {2, H, Character::Baby,    No,                Na,                 0, 9, 5,  45, false},
        {1, C, Character::Thief,   No,                Item::Money,        5, 9, 5, 100, false},
        {3, H, Character::Baby,    No,                Na,                 0, 9, 5,  45, false},
        {0, C, Character::Grimace, No,                Item::GrimaceShake, 5, 6, 3, 100, false},
        {1, F, Character::Dad,     No,                Na,                 0, 6, 3, 100, false},
        {1, H, Character::Baby,    No,                Na,                 0, 9, 5,  45, false},
        {2, C, Character::Mom,     No,                Item::Coca,         5, 9, 5, 100, false},
        {3, F, Character::Clown,   No,                Na,                 0, 9, 5, 100, false},
        {2, F, Character::Police,  No,                Na,                 0, 6, 3, 100, false},
        {1, C, Character::Thief,   No,                Item::Money,        5, 6, 3, 100, false},
        {0, C, Character::Grimace, No,                Item::GrimaceShake, 5, 9, 5, 100, false},
        {0, H, Character::Baby,    No,                Na,                 0, 9, 5,  45, false},
        {3, F, Character::Clown,   No,                Na,                 0, 9, 5, 100, false},
        {0, H, Character::Baby,    No,                Na,                 0, 6, 3,  45, false},
        {2, F, Character::Uncle,   No,                Na,                 0, 6, 3, 100, false},
        {2, F, Character::Thief,   No,                Na,                 0, 9, 5, 100, false},
        {3, C, Character::Mom,     No,                Item::Coca,         5, 9, 5, 100, false},
        {1, H, Character::Baby,    No,                Na,                 0, 9, 5,  45, false},
        {0, C, Character::Dad,     No,                Item::Block,        5, 6, 3, 100, false},
        {0, F, Character::Grimace, No,                Na,                 0, 6, 3, 100, false},
        {3, F, Character::Police,  No,                Na,                 0, 9, 5,  90, false},
        {3, C, Character::Clown,   No,                Item::Car,          5, 9, 5, 100, false},
        {1, H, Character::Baby,    No,                Na,                 0, 9, 5,  45, false},
        {3, F, Character::Police,  No,                Na,                 0, 9, 5, 100, false},
        {1, C, Character::Mom,     No,                Item::Car,          5, 6, 3, 100, false},
        {2, F, Character::Uncle,   No,                Na,                 0, 9, 5,  90, false},
        {3, H, Character::Baby,    No,                Na,                 0, 9, 5, 100, false},
        {2, F, Character::Clown,   No,                Na,                 0, 9, 5,  45, false},
        {3, F, Character::Police,  No,                Na,                 0, 6, 3, 100, false},
        {2, C, Character::Thief,   No,                Item::Money,        5, 6, 3, 100, false},
        {2, C, Character::Grimace, No,                Item::GrimaceShake, 5, 9, 5, 100, false},
        {1, H, Character::Baby,    No,                Na,                 0, 9, 5,  45, false},
        {0, F, Character::Clown,   No,                Na,                 0, 9, 5, 100, false},
        {2, C, Character::Grimace, No,                Item::GrimaceShake, 5, 6, 3, 100, false},
        {2, F, Character::Dad,     No,                Na,                 0, 6, 3, 100, false},
        {3, H, Character::Baby,    No,                Na,                 0, 9, 5,  45, false},
        {1, C, Character::Mom,     No,                Item::Coca,         5, 9, 5, 100, false},
        {0, F, Character::Clown,   No,                Na,                 0, 9, 5, 100, false},
    };
    // clang-format on
    std::vector<LevelConfig> list;
    for (const CampaignRow& r : Rows) {
        LevelConfig c;
        c.Id = r.Id;
        // The size before push_back is the index the row is about to get: 0 for the first, 54 for
        // the last of the 55 rows.
        c.PlayId = static_cast<int>(list.size());
        c.MaxItem = r.MaxItem;
        c.NumberBaby = r.NumberBaby;
        c.NumberAdult = r.NumberAdult;
        c.TimeLevel = r.TimeLevel;
        c.CharacterType = r.CharacterType;
        c.BoosterType = r.BoosterType;
        c.LevelType = r.LevelType;
        c.CollectItemType = r.CollectItemType;
        c.IsTutorial = r.IsTutorial;
        list.push_back(c);
    }
    return list;
}

// Id, PlayId, BoosterType and IsTutorial keep their LevelConfig defaults in these rows, so a role
// row's Id and PlayId of 0 do not identify a map or a campaign position.
std::vector<LevelConfig> BuildRoles() {
    // Per character: its find (or hide) row, then its collect rows, in the order of the table.
    struct RoleRow {
        Character CharacterType;
        Level LevelType;
        Item CollectItemType;
    };
    constexpr Level C = Level::Collect, F = Level::FindBaby;
    static constexpr RoleRow Rows[] = {
        {Character::Baby, Level::BabyHide, Item::Block},
        {Character::Baby, C, Item::Block},
        {Character::Baby, C, Item::Car},
        {Character::Baby, C, Item::Coca},
        {Character::Clown, F, Item::Block},
        {Character::Clown, C, Item::Block},
        {Character::Clown, C, Item::Car},
        {Character::Clown, C, Item::Coca},
        {Character::Dad, F, Item::Block},
        {Character::Dad, C, Item::Block},
        {Character::Dad, C, Item::Car},
        {Character::Dad, C, Item::Coca},
        {Character::Grimace, F, Item::Block},
        {Character::Grimace, C, Item::GrimaceShake},
        {Character::Mom, F, Item::Block},
        {Character::Mom, C, Item::Block},
        {Character::Mom, C, Item::Car},
        {Character::Mom, C, Item::Coca},
        {Character::Police, F, Item::Block},
        {Character::Police, C, Item::Block},
        {Character::Police, C, Item::Car},
        {Character::Police, C, Item::Coca},
        {Character::Thief, F, Item::Block},
        {Character::Thief, C, Item::Money},
        {Character::Uncle, F, Item::Block},
        {Character::Uncle, C, Item::Block},
        {Character::Uncle, C, Item::Car},
        {Character::Uncle, C, Item::Coca},
    };
    std::vector<LevelConfig> list;
    for (const RoleRow& r : Rows) {
        LevelConfig c;
        c.CharacterType = r.CharacterType;
        c.LevelType = r.LevelType;
        c.CollectItemType = r.CollectItemType;
        bool collects = r.LevelType == Level::Collect;
        // A Thief row collecting Money gets 5 items and 90 seconds; Baby's BabyHide row gets 0
        // items and, below, 45 seconds.
        c.MaxItem = collects ? 5 : 0;
        c.NumberBaby = 9;
        c.NumberAdult = 5;
        c.TimeLevel = r.LevelType == Level::BabyHide ? 45 : 90;
        list.push_back(c);
    }
    return list;
}

}  // namespace

// Built by the first call. The reference stays valid until the program ends, so callers may keep
// pointers to rows.
const std::vector<LevelConfig>& LevelModels::DataList() {
    static const std::vector<LevelConfig> list = BuildCampaign();
    return list;
}

const std::vector<LevelConfig>& LevelModels::DataRoleList() {
    static const std::vector<LevelConfig> list = BuildRoles();
    return list;
}

::LevelData& LevelModels::GetData() {
    auto& data = VexSave::VexConfig.LevelData;
    // Creates default progress in memory when none is present, without saving it; PassLevel does
    // that when something changes.
    if (!data) data.emplace();
    return *data;
}

// Nullopt for an id outside the table, which includes the saved PlayId once the campaign is
// finished, as it then equals the number of rows.
std::optional<LevelConfig> LevelModels::GetLevelByPlayId(int playId) {
    for (const LevelConfig& c : DataList())
        if (c.PlayId == playId) return c;
    return std::nullopt;
}

// Copies the map's rows in campaign order. For map 1 the result starts with PlayIds 5, 6, 7 and 9,
// so index 3 means campaign row 9. These indexes are what LevelOwner::PlayId counts. An unknown
// map gives an empty list.
std::vector<LevelConfig> LevelModels::GetMapLevel(int mapId) {
    std::vector<LevelConfig> rows;
    for (const LevelConfig& c : DataList())
        if (c.Id == mapId) rows.push_back(c);
    return rows;
}

LevelConfig LevelModels::GetLevelRandom() {
    const auto& list = DataList();
    // A play id serves directly as an index because both count from 0 in table order. The upper
    // bound passed is the size itself, so this relies on Range leaving that bound out.
    return list[static_cast<size_t>(engine::Random::Range(FirstRandomPlayId, static_cast<int>(list.size())))];
}

// Gathers the character's rows and draws one of them: Baby has four to draw from, Thief two.
// CharacterType::None has no row and gives nullopt.
std::optional<LevelConfig> LevelModels::GetLevelByChooseYourRole(GameEnum::CharacterType type) {
    // Pointers suffice because the list they point into never changes; only the drawn row is
    // copied.
    std::vector<const LevelConfig*> rows;
    for (const LevelConfig& c : DataRoleList())
        if (c.CharacterType == type) rows.push_back(&c);
    if (rows.empty()) return std::nullopt;
    return *rows[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(rows.size())))];
}

// Nullptr means the map has no progress entry yet. The pointer leads into the Owners vector, and
// adding an entry may move its elements, so use it before PassLevel is called for a new map.
LevelOwner* LevelModels::GetOwner(int mapId) {
    auto& owners = GetData().Owners;
    auto it = std::find_if(owners.begin(), owners.end(), [mapId](const LevelOwner& o) { return o.MapId == mapId; });
    return it == owners.end() ? nullptr : &*it;
}

// Advances the campaign only when the level passed is the one progress stands at. With 7 saved,
// passing 7 stores 8, while replaying 3 changes nothing and writes no save. Passing the last row,
// 54, stores 55, and from then on the first test returns at once.
void LevelModels::PassLevel(int playId) {
    // A reference, so the increment below changes the stored progress and not a copy.
    int& saved = GetData().PlayId;
    if (saved >= static_cast<int>(DataList().size()) || playId != saved) return;
    ++saved;
    VexSave::SaveVexConfig();
}

// Here playId is an index within the map's rows, not a campaign PlayId. The index after it is
// stored whatever the entry held before, and a map without an entry gets one.
void LevelModels::PassLevel(int mapId, int playId) {
    // Within the map's rows also for a new entry, and never negative (a map may have no rows).
    int64_t last = std::max<int64_t>(static_cast<int64_t>(GetMapLevel(mapId).size()) - 1, 0);
    // Widened to 64 bits so that adding 1 to the largest int cannot overflow. Map 3 has 12 rows,
    // so last is 11: passing 10 stores 11, and passing 11 stores 11 again, which keeps a map on
    // its last level instead of running past it.
    int next = static_cast<int>(std::clamp<int64_t>(static_cast<int64_t>(playId) + 1, 0, last));
    if (LevelOwner* owner = GetOwner(mapId))
        owner->PlayId = next;
    else
        GetData().Owners.push_back(LevelOwner{mapId, next});
    VexSave::SaveVexConfig();
}

// Turns a campaign row into its index within its own map, the form the two-argument PassLevel
// expects: the row with PlayId 9 lies on map 1 and gives 3. The result is -1 if no row of that map
// has this PlayId. Role rows do not belong here, as their zeros would match the first campaign
// row.
int LevelModels::MapIndex(const LevelConfig& row) {
    const std::vector<LevelConfig> rows = GetMapLevel(row.Id);
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].PlayId == row.PlayId) return static_cast<int>(i);
    return -1;
}

// Progress one past the last index means every campaign row has been passed.
bool LevelModels::IsEndLevel() { return GetData().PlayId >= static_cast<int>(DataList().size()); }
