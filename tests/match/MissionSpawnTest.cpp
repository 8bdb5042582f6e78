/*
 * Starts matches on the real level and checks what the mission puts into them, how its clock
 * reacts, what a win sets off and what its search methods return. The parameterised tests run the
 * same checks over several rules, taking the expected values from the row itself. In most tests
 * LoadMatch builds the scene first, then a player is made if the checks need one, and StartRow
 * spawns bots and items. Steps are frames of 1/60 s, so frame counts stand for seconds of play.
 */
#include <set>

#include "data/GameSave.h"
#include "game/Tags.h"
#include "game/player/P_Controller.h"
#include "game/world/ItemBase.h"
#include "match/MatchFixture.h"

using engine::Transform;
using engine::Vector3;

namespace {
// Allows 0.01 of distance, so small rounding in a position does not count as a different place.
bool SamePlace(const Vector3& a, const Vector3& b) { return engine::Vec::Distance(a, b) < 0.01f; }

// Every object stands on its own point of `points`.
template <typename T>
void ExpectOnDistinctPoints(const std::vector<engine::Ref<T>>& spawned, const std::vector<Transform*>& points) {
    // Remembers the points already taken. Inserting one a second time fails, which is how two
    // objects on the same point are noticed.
    std::set<Transform*> used;
    for (auto& s : spawned) {
        ASSERT_TRUE(s);
        Transform* at = nullptr;
        for (Transform* p : points)
            if (SamePlace(p->Position(), s->transform()->Position())) at = p;
        // Being fatal, this leaves the helper at the first object that stands on no point;
        // otherwise a null point would enter the set.
        ASSERT_NE(at, nullptr) << s->gameObject()->Name() << " is not on a spawn point";
        EXPECT_TRUE(used.insert(at).second) << "two spawned on one point";
        EXPECT_EQ(s->transform()->Rotation(), engine::Quat::Identity);
    }
}

std::vector<Transform*> Points(const std::vector<engine::Ref<Transform>>& list) {
    std::vector<Transform*> out;
    for (auto& t : list) out.push_back(t.Get());
    return out;
}

std::vector<Transform*> TaggedPoints(const std::string& tag) {
    std::vector<Transform*> out;
    for (auto* go : engine::GameObject::FindGameObjectsWithTag(tag)) out.push_back(go->transform());
    return out;
}

// Compares by identity, not by position, so another object on the same spot is not mistaken for
// this one.
bool Holds(const std::vector<engine::Ref<Transform>>& list, const Transform* t) {
    for (auto& r : list)
        if (r.Get() == t) return true;
    return false;
}
}  // namespace

class MissionSpawnTest : public MatchFixture {};

struct SpawnCase {
    const char* Name;
    bool RoleTable;  // index into the role table, else a campaign play id
    int Index;
};

class MissionSpawnRuleTest : public MissionSpawnTest, public ::testing::WithParamInterface<SpawnCase> {};

// Counts, templates and placement per rule.
TEST_P(MissionSpawnRuleTest, SpawnsCountsAndPlacement) {
    const SpawnCase c = GetParam();
    const LevelConfig row = c.RoleTable ? RoleRow(c.Index) : Row(c.Index);
    // A role row has no saved progress of its own, so play id 4 is loaded to get a level and
    // StartRow then brings in the role's rules.
    LoadMatch(c.RoleTable ? 4 : c.Index);
    // The player has to exist before the match starts, as the list of bots and player is checked
    // for it further down.
    P_Controller* player = MakePlayer({0, 0, 4});
    Mission* mission = StartRow(row);
    GameManager* gm = GameManager::Instance();

    const auto& babies = mission->GetBotBabyList();
    const auto& adults = mission->GetBotAdultList();
    ASSERT_EQ(babies.size(), static_cast<size_t>(row.NumberBaby));
    ASSERT_EQ(adults.size(), static_cast<size_t>(row.NumberAdult));

    const bool police = row.CharacterType == GameEnum::CharacterType::Police;
    for (auto& b : babies) {
        // Copies of a template of the list the rule asks for.
        bool fromThieves = false, fromBabies = false;
        // Copies keep the name of their template, so equal names show which list a bot was made
        // from.
        for (auto& t : gm->ThiefList) fromThieves |= t->gameObject()->Name() == b->gameObject()->Name();
        for (auto& t : gm->BabyList) fromBabies |= t->gameObject()->Name() == b->gameObject()->Name();
        EXPECT_TRUE(police ? fromThieves : fromBabies) << b->gameObject()->Name();
        EXPECT_TRUE(Holds(mission->GetBotAndPlayerList(), b->transform()));
    }
    for (auto& a : adults) {
        // Only police and thief rows fix the kind of seeker; for the other rows the type is left
        // open.
        if (police || row.CharacterType == GameEnum::CharacterType::Thief) {
            EXPECT_EQ(a->CharacterType, row.CharacterType);
        }
        const bool baby = row.CharacterType == GameEnum::CharacterType::Baby;
        // Compares two truths: the ratio must be 60 in baby rows and must differ from 60 in the
        // others.
        EXPECT_EQ(a->RatioFindBot == 60, baby);
        // Only the campaign's row 1 has blind seekers. The table is checked too, because a role
        // row with the same play id must not count.
        const bool blind = row.PlayId == 1 && !c.RoleTable;
        if (a->Sight) {
            EXPECT_EQ(a->Sight->ViewDistance == 0.f, blind);
        }
    }

    if (row.IsTutorial) {
        ExpectOnDistinctPoints(babies, TaggedPoints(Tags::WithPlayId(Tags::PointBabyPrefix, row.PlayId)));
        ExpectOnDistinctPoints(adults, TaggedPoints(Tags::WithPlayId(Tags::PointAdultPrefix, row.PlayId)));
    } else {
        ExpectOnDistinctPoints(babies, Points(mission->PointSpawnBabyList));
        ExpectOnDistinctPoints(adults, Points(mission->PointSpawnAdultList));
    }

    // The player joins the bots in the list only when playing a baby outside row 1. With 9 babies
    // the list then holds 10 entries, otherwise 9.
    const bool hunted = row.CharacterType == GameEnum::CharacterType::Baby && row.PlayId != 1;
    EXPECT_EQ(Holds(mission->GetBotAndPlayerList(), player->transform()), hunted);
    EXPECT_EQ(mission->GetBotAndPlayerList().size(), babies.size() + (hunted ? 1 : 0));

    // The first tutorial freezes its hiders under an arrow at once.
    const bool arrows = row.IsTutorial && row.PlayId == 0;
    for (auto& b : babies) {
        // Demands the arrow in the first tutorial and equally demands that there is none in the
        // other rows.
        EXPECT_EQ(b->ArrowTutorial() != nullptr, arrows);
        if (arrows) {
            EXPECT_TRUE(b->IsStop());
            EXPECT_EQ(b->RatioFindPointHide, 101.f);
            EXPECT_EQ(b->ArrowTutorial()->transform()->Parent(), b->transform());
        }
    }
    // The template keeps this object switched off, so finding it active shows that the start of
    // the match turned it on.
    if (row.IsTutorial) {
        ASSERT_TRUE(mission->TutObjectList.at(row.PlayId));
        EXPECT_TRUE(mission->TutObjectList[row.PlayId]->ActiveSelf());
    }
    EXPECT_TRUE(mission->GetItemList().empty());
}

INSTANTIATE_TEST_SUITE_P(Rules, MissionSpawnRuleTest,
                         ::testing::Values(SpawnCase{"FirstTutorial", false, 0}, SpawnCase{"BlindSeekers", false, 1},
                                           SpawnCase{"ThirdTutorial", false, 2}, SpawnCase{"FindAsUncle", false, 4},
                                           SpawnCase{"HideAsBaby", false, 8}, SpawnCase{"PoliceRole", true, 18},
                                           SpawnCase{"ThiefRole", true, 22}, SpawnCase{"BabyRole", true, 0}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(MissionSpawnTest, CollectRowSpawnsTheFirstItemsOfItsKind) {
    struct Case {
        int PlayId;
        bool TutorialPoints;
    };
    // Row 3 places its items on the tagged tutorial points, the other two on the mission's item
    // list.
    for (Case c : {Case{3, true}, Case{35, false}, Case{20, false}}) {
        SCOPED_TRACE(c.PlayId);
        const LevelConfig row = Row(c.PlayId);
        LoadMatch(c.PlayId);
        Mission* mission = StartRow(row);
        const auto& items = mission->GetItemList();
        ASSERT_EQ(items.size(), 5u);
        std::vector<std::string> expected;
        // Repeats the expected choice: walk the item templates in their order and take the first
        // five of the row's kind. The spawned items must match it index by index, not just as a
        // set.
        for (auto& t : GameManager::Instance()->ItemList)
            if (t->Type == row.CollectItemType && expected.size() < 5) expected.push_back(t->gameObject()->Name());
        for (size_t i = 0; i < items.size(); ++i) {
            EXPECT_EQ(items[i]->Type, row.CollectItemType);
            EXPECT_EQ(items[i]->gameObject()->Name(), expected[i]);
        }
        ExpectOnDistinctPoints(items, c.TutorialPoints ? TaggedPoints(Tags::PointTutorial) : Points(mission->PointSpawnItemList));
    }
}

TEST_F(MissionSpawnTest, TimeControlReachesTheMatchClock) {
    for (int playId : {35, 4, 8}) {
        SCOPED_TRACE(playId);
        LoadMatch(playId);
        Mission* mission = StartRow(Row(playId));
        const MatchState& state = mission->State();
        EXPECT_EQ(state.SecondsLeft(), Row(playId).TimeLevel);
        mission->PauseTime(true);
        EXPECT_TRUE(state.IsClockPaused());
        // Three seconds pass while the clock is paused, and none of them may be taken off.
        Step(3 * 60);
        EXPECT_EQ(state.SecondsLeft(), Row(playId).TimeLevel) << "paused seconds are skipped";
        // Time is added during the pause on purpose: it must show at once, without waiting for the
        // clock to run again.
        mission->AddTime(30);
        EXPECT_EQ(state.SecondsLeft(), Row(playId).TimeLevel + 30);
        mission->PauseTime(false);
        EXPECT_FALSE(state.IsClockPaused());
        // 61 frames are a little over one second, which avoids a rounding error at exactly 60. Of
        // the 30 s added about 28.98 remain, and the count rounds up to 29.
        Step(61);
        EXPECT_EQ(state.SecondsLeft(), Row(playId).TimeLevel + 29);
    }
}

struct WinCase {
    const char* Name;
    int PlayId;
    bool StopsBots;
};
class MissionWinTest : public MissionSpawnTest, public ::testing::WithParamInterface<WinCase> {};

TEST_P(MissionWinTest, WinHandlerOfTheRuleRunsTheWinSequence) {
    const WinCase c = GetParam();
    const LevelConfig row = Row(c.PlayId);
    LoadMatch(c.PlayId);
    P_Controller* player = MakePlayer({0, 0, 4});
    Mission* mission = StartRow(row);
    // Marks the game as rated, so the win popup is expected at the end. Without this the rating
    // prompt comes first, as a later test shows.
    GameSave::Rate();

    // What ends the other rules does not end this one.
    MatchState& state = mission->State();
    // Brings about the end of one rule, whichever rule the row really has, so it serves both for
    // the events that must not win and for the one that must.
    auto finish = [&](GameEnum::LevelType t) {
        switch (t) {
            case GameEnum::LevelType::FindBaby:
                while (state.HidersLeft() > 0) state.HiderCaught();
                break;
            // The extra five make sure that a row with no items to collect still receives some
            // pick-ups.
            case GameEnum::LevelType::Collect:
                while (state.ItemsPicked() < row.MaxItem + 5) state.ItemPicked();
                break;
            case GameEnum::LevelType::BabyHide:
                // Cuts the clock to one second: with 60 left it adds -59. The 62 frames that
                // follow run just past the end.
                mission->AddTime(1 - state.SecondsLeft());
                Step(62);
                break;
        }
    };
    // Ends the rules that do not belong to this row first; the match must still be open
    // afterwards.
    for (auto t : {GameEnum::LevelType::Collect, GameEnum::LevelType::FindBaby, GameEnum::LevelType::BabyHide})
        if (t != row.LevelType && t != GameEnum::LevelType::BabyHide) finish(t);  // a spent clock is the time-up offer
    EXPECT_FALSE(mission->IsWin());

    finish(row.LevelType);
    EXPECT_TRUE(mission->IsWin());
    if (row.LevelType == GameEnum::LevelType::Collect) state.ItemPicked();  // a late pick-up changes nothing
    // Bots stop after a collect or hide win but keep running after a find win, as each case
    // states.
    for (auto& a : mission->GetBotAdultList()) EXPECT_EQ(a->IsStop(), c.StopsBots);
    for (auto& b : mission->GetBotBabyList()) EXPECT_EQ(b->IsStop(), c.StopsBots);

    Step(70);  // 1 s: the win camera follows the player's anchor
    ASSERT_TRUE(mission->WinCamera);
    EXPECT_TRUE(mission->WinCamera->ActiveSelf());
    // The camera is compared with the anchor's current place, so it must have been moved there and
    // not only switched on.
    EXPECT_TRUE(SamePlace(mission->WinCamera->transform()->Position(), player->CameraWin->Position()));
    EXPECT_TRUE(Popups.empty());
    // Together with the 70 frames before, this makes 255, or 4.25 s. The camera must be off again
    // by then, and exactly one popup shown.
    Step(185);  // 3 s more
    EXPECT_FALSE(mission->WinCamera->ActiveSelf());
    EXPECT_EQ(Popups, std::vector<std::string>{"win:Win"});
}

INSTANTIATE_TEST_SUITE_P(Rules, MissionWinTest,
                         ::testing::Values(WinCase{"FindLeavesSeekersRunning", 4, false},
                                           WinCase{"CollectStopsBots", 35, true}, WinCase{"HideStopsBots", 8, true}),
                         [](const auto& info) { return std::string(info.param.Name); });

// The save record is new and Rate is not called, so the same win sequence must end in the rating
// prompt. It is started directly here, and 260 frames cover its four seconds.
TEST_F(MissionSpawnTest, UnratedPlayerGetsTheRatingPromptFirst) {
    LoadMatch(4);
    Mission* mission = StartRow(Row(4));
    mission->ShowCameraWin();
    Step(4 * 60 + 20);
    EXPECT_EQ(Popups, std::vector<std::string>{"rate:Win"});
}

TEST_F(MissionSpawnTest, StopAllBotStopsAndReleases) {
    LoadMatch(8);
    Mission* mission = StartRow(Row(8));
    mission->StopAllBot(true);
    for (auto& b : mission->GetBotBabyList()) EXPECT_TRUE(b->IsStop());
    for (auto& a : mission->GetBotAdultList()) EXPECT_TRUE(a->IsStop());
    // The same call with false must let go of the whole group again, babies and adults alike.
    mission->StopAllBot(false);
    for (auto& b : mission->GetBotBabyList()) EXPECT_FALSE(b->IsStop());
    for (auto& a : mission->GetBotAdultList()) EXPECT_FALSE(a->IsStop());
}

TEST_F(MissionSpawnTest, QueriesSkipWhatIsGone) {
    LoadMatch(35);
    P_Controller* player = MakePlayer({0, 0, 4});
    Mission* mission = StartRow(Row(35));
    const auto& items = mission->GetItemList();
    ASSERT_EQ(items.size(), 5u);

    // Despite its name the method is held to a fixed result: no other item may be closer to the
    // player. The small margin absorbs rounding.
    ItemBase* nearest = mission->FindItemRandomByDistance();
    ASSERT_NE(nearest, nullptr);
    for (auto& i : items)
        EXPECT_LE(engine::Vec::Distance(nearest->transform()->Position(), player->transform()->Position()),
                  engine::Vec::Distance(i->transform()->Position(), player->transform()->Position()) + 1e-4f);
    // Catches all items but the last, so a random pick has a single valid answer left. Ten draws
    // make it likely that a caught item still in the choice would turn up.
    for (auto& i : items)
        if (i.Get() != items.back().Get()) i->Catch();
    for (int k = 0; k < 10; ++k) EXPECT_EQ(mission->FindItemRandom(), items.back().Get());
    EXPECT_EQ(mission->FindItemRandomByDistance(), items.back().Get());
    // With the last item caught, both searches must return null rather than an item already taken.
    items.back()->Catch();
    EXPECT_EQ(mission->FindItemRandom(), nullptr);
    EXPECT_EQ(mission->FindItemRandomByDistance(), nullptr);

    // The hiding point near a bot is one of the five nearest.
    Transform* me = mission->PointSpawnBabyList.at(0).Get();
    // Sorted distances from the bot to the hiding points. d[4] is the fifth smallest, so with
    // distances 1, 2, 3, 4, 5 and 6 a pick may be at most 5 away.
    std::vector<float> d;
    for (auto& p : mission->PointHideList) d.push_back(engine::Vec::Distance(p->Position(), me->Position()));
    std::sort(d.begin(), d.end());
    // The pick may differ from call to call, so it is repeated twenty times against the same
    // limit.
    for (int k = 0; k < 20; ++k) {
        Transform* near = mission->GetHidePositionNear(me);
        ASSERT_NE(near, nullptr);
        EXPECT_LE(engine::Vec::Distance(near->Position(), me->Position()), d[4] + 1e-4f);
    }
    EXPECT_NE(mission->FindClosetRandom(), nullptr);

    // A seeker's quarry is never a destroyed bot.
    for (auto& b : mission->GetBotBabyList()) engine::Destroy(b->gameObject());
    // Destroy takes effect at the end of a frame, so one step has to pass before the mission is
    // asked again.
    Step();
    // With the whole list of bots gone, each draw must give null and not a leftover pointer.
    for (int k = 0; k < 10; ++k) EXPECT_EQ(mission->GetBotPositionRandom(), nullptr);
}
