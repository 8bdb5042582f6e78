#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/KinematicWalker.h"
#include "game/bots/BotBaby.h"
#include "game/match/Mission.h"
#include "game/world/ShownNearPlayer.h"
#include "support/RealGameFixture.h"

namespace {

class HiderLabelScenarioTest : public RealGameFixture {};

// On a find row the hiders give nothing away across the room: name and marker show only when the
// seeking player comes close.
TEST_F(HiderLabelScenarioTest, AHidersLabelAndMarkerShowOnlyNearThePlayer) {
    const int row = RowOf(0, GameEnum::LevelType::FindBaby);
    ASSERT_GE(row, 0);
    ASSERT_TRUE(PlayRow(row));
    ASSERT_TRUE(Wait(0.5));
    BotBaby* hider = nullptr;
    for (const engine::Ref<BotBaby>& ref : Mission::Instance()->GetBotBabyList())
        if (BotBaby* b = ref.Get(); b && !b->IsDeath()) hider = b;
    ASSERT_NE(hider, nullptr);
    ShownNearPlayer* shown = hider->GetComponent<ShownNearPlayer>();
    ASSERT_NE(shown, nullptr) << "the hider template carries the rule";
    ASSERT_EQ(shown->Targets.size(), 2u);
    auto visible = [&] {
        int n = 0;
        for (auto& t : shown->Targets) n += t && t->ActiveInHierarchy() ? 1 : 0;
        return n;
    };
    // Far away (the hiding place farthest from it): both hidden.
    const engine::Vector3 at = hider->transform()->Position();
    engine::Vector3 far = at;
    for (const engine::Ref<engine::Transform>& p : Mission::Instance()->PointHideList)
        if (p && engine::Vec::Distance(p->Position(), at) > engine::Vec::Distance(far, at)) far = p->Position();
    PutPlayerAt(far);
    ASSERT_TRUE(Wait(0.2));
    ASSERT_GT(engine::Vec::Distance(Player()->Character->transform()->Position(), at), shown->Distance + 0.5f);
    EXPECT_EQ(visible(), 0);
    // Beside it: both shown.
    PutPlayerAt(at + engine::Vector3(1.2f, 0.f, 0.f));
    ASSERT_TRUE(Wait(0.2));
    EXPECT_EQ(visible(), 2);
}

}  // namespace
