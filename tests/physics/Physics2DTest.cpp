/*
 * Checks which pairs of 2D rectangles are reported as overlapping, and when. Rect() builds an
 * object with a collider and a log component, Tick() advances the world, and the hooks that fire
 * append lines to one journal shared by the tests. Take() returns and empties that journal, so a
 * comparison covers what happened since the previous Take(). The order of the lines matters too,
 * since whole lists are compared.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Physics2D.h"
#include "support/EngineFixture.h"

using namespace engine;
using Lines = std::vector<std::string>;

namespace {

// Shared by all Log2D components and outliving the single tests, so SetUp() has to empty it.
std::vector<std::string> journal;

struct Log2D : Component {
    // Turns both names into text straight away, so the entry stays valid when either object is
    // destroyed later.
    void Note(const char* hook, Component* other) {
        journal.push_back(gameObject()->Name() + "." + hook + "(" + other->gameObject()->Name() + ")");
    }
    void OnTriggerEnter2D(Collider2D* other) override { Note("Enter", other); }
    void OnTriggerExit2D(Collider2D* other) override { Note("Exit", other); }
    void OnCollisionEnter2D(const Collision2D& c) override { Note("CollisionEnter", c.collider); }
    void OnCollisionExit2D(const Collision2D& c) override { Note("CollisionExit", c.collider); }
};

class Physics2DTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        journal.clear();
    }
    static BoxCollider2D* Rect(const std::string& name, Vector2 position, Vector2 size, bool trigger) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition({position.x, position.y, 0});
        go->AddComponent<Log2D>();
        auto* c = go->AddComponent<BoxCollider2D>();
        c->Size = size;
        c->IsTrigger = trigger;
        return c;
    }
    static Lines Take() {
        // A moved-from vector is valid but its content is unspecified, so the clear() below is
        // what guarantees an empty journal.
        Lines out = std::move(journal);
        journal.clear();
        return out;
    }
    static void Tick(int steps = 1) { Step(steps, 0.02); }
};

struct RectCase {
    const char* Name;
    Vector2 Position;  // of "B"; "A" is 100 x 100 at the origin
    Vector2 Size;
    bool ATrigger, BTrigger;
    Lines Expected;
};

void PrintTo(const RectCase& c, std::ostream* os) { *os << c.Name; }

class RectOverlapTest : public Physics2DTest, public ::testing::WithParamInterface<RectCase> {};

// Both rectangles exist before the first step, so the overlap is found as a starting one and not
// through movement.
TEST_P(RectOverlapTest, ReportsStartingOverlapsToBothSides) {
    const RectCase& c = GetParam();
    Rect("A", {0, 0}, {100, 100}, c.ATrigger);
    Rect("B", c.Position, c.Size, c.BTrigger);
    Tick();
    EXPECT_EQ(Take(), c.Expected);
}

// A reaches x = 50. B is 40 wide, so at 60 it begins at 40 and overlaps, at 70 it begins at
// exactly 50 and does not count, and at 71 there is a gap of 1. One trigger in a pair is enough to
// get Enter; two solids get CollisionEnter. The lambda's results become test names, so they must
// be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, RectOverlapTest,
    ::testing::Values(RectCase{"TriggerOverlap", {60, 0}, {40, 40}, true, false, {"A.Enter(B)", "B.Enter(A)"}},
                      RectCase{"OtherIsTrigger", {60, 0}, {40, 40}, false, true, {"A.Enter(B)", "B.Enter(A)"}},
                      RectCase{"Apart", {71, 0}, {40, 40}, true, false, {}},
                      RectCase{"EdgesMeet", {70, 0}, {40, 40}, true, true, {}},
                      RectCase{"AboveApart", {0, 80}, {40, 40}, true, true, {}},
                      RectCase{"Inside", {10, -10}, {10, 10}, true, true, {"A.Enter(B)", "B.Enter(A)"}},
                      RectCase{
                          "Solids", {60, 0}, {40, 40}, false, false, {"A.CollisionEnter(B)", "B.CollisionEnter(A)"}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(Physics2DTest, ExitWhenTheyPartAndNothingWhileTheyStay) {
    Rect("Arrow", {0, 0}, {20, 20}, true);
    BoxCollider2D* square = Rect("Square", {200, 0}, {50, 50}, false);
    Tick();
    EXPECT_EQ(Take(), Lines{});
    // The arrow reaches x = 10 and the square is 25 to each side, so at 30 it begins at 5 and
    // overlaps. At 36, further down, it begins at 11 and they part. The three steps here show that
    // Enter is not repeated.
    square->transform()->SetPosition({30, 0, 0});
    Tick(3);
    EXPECT_EQ(Take(), (Lines{"Arrow.Enter(Square)", "Square.Enter(Arrow)"}));
    square->transform()->SetPosition({36, 0, 0});
    Tick();
    EXPECT_EQ(Take(), (Lines{"Arrow.Exit(Square)", "Square.Exit(Arrow)"}));
}

TEST_F(Physics2DTest, OffsetAndScaleMoveTheRectangle) {
    BoxCollider2D* a = Rect("A", {0, 0}, {10, 10}, true);
    Rect("B", {40, 0}, {10, 10}, false);
    // The offset puts A at 27 to 37 while B starts at 35. No transform changes, so the world has
    // to pick up the field itself.
    a->Offset = {32, 0};
    Tick();
    EXPECT_EQ(Take(), (Lines{"A.Enter(B)", "B.Enter(A)"}));
    a->Offset = {0, 0};
    Tick();
    EXPECT_EQ(Take(), (Lines{"A.Exit(B)", "B.Exit(A)"}));
    a->transform()->SetLocalScale({8, 1, 1});  // 80 wide: reaches past x = 35
    Tick();
    EXPECT_EQ(Take(), (Lines{"A.Enter(B)", "B.Enter(A)"}));
    // The scale of 8 applies to x alone: A now reaches 40 sideways but still 5 upwards, so y = 4
    // is inside and y = 6 is outside.
    EXPECT_TRUE(a->OverlapPoint({39, 4}));
    EXPECT_FALSE(a->OverlapPoint({39, 6}));
}

TEST_F(Physics2DTest, LeavingTheWorldDropsThePairWithoutExit) {
    Rect("A", {0, 0}, {100, 100}, true);
    BoxCollider2D* b = Rect("B", {0, 0}, {10, 10}, false);
    BoxCollider2D* c = Rect("C", {20, 0}, {10, 10}, false);
    Tick();
    Take();
    // Deactivating and destroying both end a pair silently. The pair with B is forgotten as well,
    // which is why reactivating it gives a new Enter.
    b->gameObject()->SetActive(false);
    DestroyImmediate(c->gameObject());
    Tick(2);
    EXPECT_EQ(Take(), Lines{});
    b->gameObject()->SetActive(true);
    Tick();
    EXPECT_EQ(Take(), (Lines{"A.Enter(B)", "B.Enter(A)"}));
    // A and B are left; the destroyed C must not be counted.
    EXPECT_EQ(Physics2D::ColliderCount(), 2);
}

TEST_F(Physics2DTest, HooksMayDestroyTheOtherSide) {
    struct Eater : Component {
        void OnTriggerEnter2D(Collider2D* other) override { DestroyImmediate(other->gameObject()); }
    };
    // The log was added to A first and notes the Enter before Eater destroys B. B's own hook then
    // never runs, so no "B.Enter(A)" appears, and the world must still go on to C although an
    // object vanished during its round of calls.
    Rect("A", {0, 0}, {100, 100}, true)->gameObject()->AddComponent<Eater>();
    Rect("B", {0, 0}, {10, 10}, false);
    Rect("C", {20, 0}, {10, 10}, false);
    Tick();
    EXPECT_EQ(Take(), (Lines{"A.Enter(B)", "A.Enter(C)"}));
    // The destroyed objects must not bring a late Exit in the following step either.
    Tick();
    EXPECT_EQ(Take(), Lines{});
}

}  // namespace
