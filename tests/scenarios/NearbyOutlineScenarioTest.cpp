#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/render/Outline.h"
#include "game/match/Mission.h"
#include "game/world/Closet.h"
#include "game/world/Door.h"
#include "game/world/ItemBase.h"
#include "game/world/MissionTarget.h"
#include "game/world/NearbyOutline.h"
#include "game/world/Trap.h"
#include "support/RealGameFixture.h"

namespace {

using LevelType = GameEnum::LevelType;

class NearbyOutlineScenarioTest : public RealGameFixture {
protected:
    static bool Listed(const std::vector<std::string>& names, const std::string& name) {
        return std::find(names.begin(), names.end(), name) != names.end();
    }
    static float FloorDistance(const engine::Vector3& a, const engine::Vector3& b) {
        return std::hypot(a.x - b.x, a.z - b.z);
    }
    // The outline the hint drives on `go` (not a locator marker there).
    static engine::Outline* HintOf(engine::GameObject* go) {
        std::vector<engine::Outline*> outlines;
        go->GetComponents(outlines);
        for (engine::Outline* o : outlines)
            if (NearbyOutline::Drives(o)) return o;
        return nullptr;
    }
    static engine::Outline* MarkerOf(engine::GameObject* go) {
        std::vector<engine::Outline*> outlines;
        go->GetComponents(outlines);
        for (engine::Outline* o : outlines)
            if (!NearbyOutline::Drives(o)) return o;
        return nullptr;
    }
    // The hiding place of the level farthest from `from`: open floor, well away.
    static engine::Vector3 FarthestHidePoint(const engine::Vector3& from) {
        engine::Vector3 best = from;
        for (const auto& point : Mission::Instance()->PointHideList)
            if (point && FloorDistance(point->Position(), from) > FloorDistance(best, from)) best = point->Position();
        return best;
    }
};

// On every map the closets, the doors, the traps (and on a collect row the items and the delivery
// point) carry a hint; it shows at full strength beside the thing, fainter a few metres off, and
// not at all across the room, and only for what is near.
TEST_F(NearbyOutlineScenarioTest, UsableThingsAndTrapsLightUpOnlyWhileThePlayerIsNear) {
    for (int map = 0; map < 4; ++map) {
        const int row = RowOf(map, LevelType::Collect);
        ASSERT_GE(row, 0);
        SCOPED_TRACE("map " + std::to_string(map) + " row " + std::to_string(row));
        ASSERT_TRUE(PlayRow(row));

        std::vector<engine::GameObject*> targets;
        auto expectHinted = [&](engine::GameObject* go, const engine::Color& color) {
            NearbyOutline* hint = go->GetComponent<NearbyOutline>();
            ASSERT_NE(hint, nullptr) << go->Name();
            EXPECT_EQ(hint->Color.r, color.r) << go->Name();
            EXPECT_EQ(hint->Color.g, color.g) << go->Name();
            targets.push_back(go);
        };
        for (Closet* c : engine::FindObjectsOfType<Closet>()) expectHinted(c->gameObject(), NearbyOutline::UseColor);
        for (Door* d : engine::FindObjectsOfType<Door>()) expectHinted(d->gameObject(), NearbyOutline::UseColor);
        for (Trap* t : engine::FindObjectsOfType<Trap>()) expectHinted(t->gameObject(), NearbyOutline::AvoidColor);
        for (ItemBase* i : engine::FindObjectsOfType<ItemBase>()) expectHinted(i->gameObject(), NearbyOutline::UseColor);
        MissionTarget* target = engine::FindObjectOfType<MissionTarget>();
        ASSERT_NE(target, nullptr);
        expectHinted(target->gameObject(), NearbyOutline::UseColor);
        ASSERT_GE(targets.size(), 6u);

        // Beside a closet (at its way out), then a few metres in front, then across the level.
        Closet* closet = engine::FindObjectsOfType<Closet>().front();
        engine::GameObject* go = closet->gameObject();
        const engine::Vector3 at = closet->transform()->Position();
        engine::Vector3 front = closet->OutPoint->Position() - at;
        front.y = 0.f;
        front = glm::normalize(front);
        struct Stand {
            const char* Where;
            engine::Vector3 Position;
        } stands[] = {{"beside", at + front * 1.5f}, {"a few metres off", at + front * 3.6f}, {"far", FarthestHidePoint(at)}};
        float alphaBeside = 0.f;
        for (const Stand& stand : stands) {
            SCOPED_TRACE(stand.Where);
            PutPlayerAt(stand.Position);
            ASSERT_TRUE(Wait(0.2));
            const MatchReport m = Match();
            const float d = FloorDistance(m.Player.Position, at);
            engine::Outline* hint = HintOf(go);
            ASSERT_NE(hint, nullptr);
            const NearbyOutline* near = go->GetComponent<NearbyOutline>();
            if (d <= near->FullWithin) {
                EXPECT_TRUE(Listed(m.Nearby, go->Name())) << d << " m: " << m.ToJson();
                EXPECT_TRUE(hint->Enabled());
                EXPECT_FLOAT_EQ(hint->Color.a, near->Color.a);
                alphaBeside = hint->Color.a;
            } else if (d < near->GoneBeyond) {
                EXPECT_TRUE(hint->Enabled()) << d << " m";
                EXPECT_GT(hint->Color.a, 0.f);
                EXPECT_LT(hint->Color.a, near->Color.a) << "fading with the distance";
            } else {
                EXPECT_FALSE(hint->Enabled()) << d << " m";
                EXPECT_FALSE(Listed(m.Nearby, go->Name()));
            }
            // Whatever shows is near; nothing across the room.
            for (engine::GameObject* other : targets) {
                const NearbyOutline* h = other->GetComponent<NearbyOutline>();
                const bool shown = Listed(m.Nearby, other->Name()) && HintOf(other)->Enabled();
                if (shown) {
                    EXPECT_LT(FloorDistance(m.Player.Position, other->transform()->Position()), h->GoneBeyond) << other->Name();
                }
            }
        }
        EXPECT_GT(alphaBeside, 0.f) << "the player never stood beside the closet";
        ExpectNoEmptySingletons();
        ResetEngine();
        NewRunner();
    }
}

// The locator and the hints share the items of a collect row: the locator's see-through outlines
// stay on as the player walks up to an item and away again, beside the item's own hint.
TEST_F(NearbyOutlineScenarioTest, TheLocatorAndTheHintsNeverSwitchEachOtherOff) {
    ASSERT_TRUE(PlayRow(RowOf(0, LevelType::Collect)));
    ASSERT_TRUE(Tap("UI_Hud/UI_ButtonBooster/Content/ButtonGPS"));
    ASSERT_TRUE(Wait(1.5));
    const int outlined = Match().Outlined;
    ASSERT_GT(outlined, 0);
    std::vector<ItemBase*> items = engine::FindObjectsOfType<ItemBase>();
    ASSERT_FALSE(items.empty());
    for (ItemBase* item : items) {
        engine::Outline* marker = MarkerOf(item->gameObject());
        ASSERT_NE(marker, nullptr) << item->gameObject()->Name();
        EXPECT_TRUE(marker->Enabled());
        EXPECT_TRUE(marker->SeeThrough);
    }
    // Up to an item (not onto it), then away.
    ItemBase* item = items.front();
    const engine::Vector3 at = item->transform()->Position();
    const engine::Vector3 far = FarthestHidePoint(at);
    engine::Vector3 toward = far - at;
    toward.y = 0.f;
    PutPlayerAt(at + glm::normalize(toward) * 1.6f);
    ASSERT_TRUE(Wait(0.2));
    ASSERT_FALSE(item->IsComplete()) << "stood beside it, not on it";
    EXPECT_TRUE(HintOf(item->gameObject())->Enabled());
    EXPECT_TRUE(MarkerOf(item->gameObject())->Enabled()) << "the hint left the marker alone";
    EXPECT_TRUE(Listed(Match().Nearby, item->gameObject()->Name()));
    PutPlayerAt(far);
    ASSERT_TRUE(Wait(0.2));
    EXPECT_FALSE(HintOf(item->gameObject())->Enabled());
    EXPECT_TRUE(MarkerOf(item->gameObject())->Enabled()) << "walking away switched the locator off";
    EXPECT_EQ(Match().Outlined, outlined);
    ExpectNoEmptySingletons();
}

}  // namespace
