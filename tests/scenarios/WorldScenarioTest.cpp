#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Text.h"
#include "game/bots/BotAI.h"
#include "game/bots/BotBaby.h"
#include "game/world/Door.h"
#include "support/RealGameFixture.h"
#include "ui/hud/UI_WasFound.h"

namespace {

using LevelType = GameEnum::LevelType;

class WorldScenarioTest : public RealGameFixture {
protected:
    void NextBoot() {
        ResetEngine();
        NewRunner();
    }
};

// Wanderers wear rival names like the hiders, so the notice of their death names somebody.
TEST_F(WorldScenarioTest, WanderersWearRivalNamesAndTheirDeathIsAnnouncedByName) {
    ASSERT_TRUE(PlayRow(RowOf(0, LevelType::FindBaby)));
    std::vector<BotAI*> wanderers = engine::FindObjectsOfType<BotAI>();
    ASSERT_FALSE(wanderers.empty()) << "the house has wanderers";
    std::set<std::string> names;
    for (BotBaby* hider : engine::FindObjectsOfType<BotBaby>()) names.insert(hider->MyName());
    const size_t hiders = names.size();
    for (BotAI* wanderer : wanderers) {
        EXPECT_FALSE(wanderer->MyName().empty());
        names.insert(wanderer->MyName());
    }
    EXPECT_EQ(names.size(), hiders + wanderers.size()) << "every bot a name of its own";

    BotAI* victim = wanderers.front();
    victim->Death();  // as a monster or a patrolling seeker does
    UI_WasFound* notice = engine::FindObjectOfType<UI_WasFound>();
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->Panel->ActiveInHierarchy());
    EXPECT_EQ(notice->TxtPlayerName->GetText(), "<color=yellow>" + victim->MyName() + "</color> 被发现");
    ExpectNoEmptySingletons();
}

// Every door of every map opens for a player who walks up to it.
TEST_F(WorldScenarioTest, EveryDoorOpensWhenThePlayerWalksUpToIt) {
    int doors = 0;
    for (int map = 0; map < 4; ++map) {
        const int row = RowOf(map, LevelType::FindBaby);
        ASSERT_GE(row, 0);
        std::vector<std::string> names;
        ASSERT_TRUE(PlayRow(row));
        for (Door* door : engine::FindObjectsOfType<Door>()) names.push_back(door->gameObject()->Name());
        EXPECT_GE(names.size(), 2u) << "map " << map;
        for (const std::string& name : names) {
            SCOPED_TRACE("map " + std::to_string(map) + " " + name);
            // A fresh match per door, so an open door never stands in the way of the next.
            if (doors++ > 0) {
                NextBoot();
                ASSERT_TRUE(PlayRow(row));
            }
            Door* door = nullptr;
            for (Door* d : engine::FindObjectsOfType<Door>())
                if (d->gameObject()->Name() == name) door = d;
            ASSERT_NE(door, nullptr);
            EXPECT_FALSE(door->IsOpen());
            // Stand 2.5 m in front of the opening, on the side of the level's middle, facing it.
            const engine::Vector3 centre = door->transform()->Position();
            engine::Vector3 normal = door->transform()->Rotation() * engine::Vector3(0.f, 0.f, 1.f);
            normal.y = 0.f;
            normal = glm::normalize(normal);
            if (glm::dot(normal, -centre) < 0.f) normal = -normal;
            PutPlayerAt({centre.x + normal.x * 2.5f, 0.f, centre.z + normal.z * 2.5f});
            Player()->SetBeginRotation(glm::degrees(std::atan2(-normal.x, -normal.z)));
            ASSERT_TRUE(Wait(0.2));
            const engine::Vector3 from = Match().Player.Position;
            // A bot standing in the way moves on; a person keeps walking.
            ASSERT_TRUE(Key("W", 3));
            if (!door->IsOpen())
                for (engine::Collider* c : engine::FindObjectsOfType<engine::Collider>()) {
                    const engine::Vector3 q = c->transform()->Position();
                    if (glm::distance(glm::vec2(q.x, q.z), glm::vec2(Match().Player.Position.x, Match().Player.Position.z)) < 2.f)
                        ADD_FAILURE() << "near: " << c->gameObject()->Name() << " " << q.x << "," << q.z;
                }
            EXPECT_TRUE(door->IsOpen()) << "walked from (" << from.x << ", " << from.z << ") to " << Match().ToJson();
            ASSERT_TRUE(Wait(0.6));
            if (door->Type == GameEnum::DoorType::Hidden)
                EXPECT_FALSE(door->gameObject()->ActiveSelf());
            else
                EXPECT_NEAR(door->transform()->LocalPosition().y, 9.8f, 0.01f);
        }
    }
    EXPECT_EQ(doors, 8);
    ExpectNoEmptySingletons();
}

}  // namespace
