/*
 * Checks the arrow that swings over the value squares of a won game's popup. Setup plays a row and
 * opens the popup, which supplies the arrow; the tests then let it swing, stop it, or trigger a
 * square by hand.
 */
#include <set>

#include "PopupsFixture.h"
#include "game/Tags.h"
#include "ui/popups/PopupWin.h"
#include "ui/popups/WinArrow.h"
#include "ui/popups/WinSquare.h"

namespace {

class WinArrowTest : public PopupsFixture {
protected:
    void SetUp() override {
        PopupsFixture::SetUp();
        SpawnScreens();
        PlayRow(3);
        PopupWin::Instance()->Show(GameEnum::EndGameType::Win);
        arrow = PopupWin::Instance()->WinArrow.Get();
        ASSERT_NE(arrow, nullptr);
    }
    WinArrow* arrow = nullptr;
};

TEST_F(WinArrowTest, TheSwingTakesEverySquaresValueAndTheButtonFollows) {
    std::set<int> squares;
    for (engine::GameObject* go : engine::GameObject::FindGameObjectsWithTag(Tags::WinSquare))
        squares.insert(go->GetComponent<WinSquare>()->Value);
    ASSERT_FALSE(squares.empty());
    std::set<int> seen;
    for (int i = 0; i < 300; ++i) {
        Step();
        // Frames with the value 1 are left out, so the final comparison also needs every square to
        // hold something other than 1.
        if (arrow->Value() != 1) {
            seen.insert(arrow->Value());
            // The button offers 400 times the value: at 3 it reads 1200.
            EXPECT_EQ(TextOf("PopupWin", "TxtGoldButton"), std::to_string(400 * arrow->Value()));
        }
    }
    EXPECT_EQ(seen, squares);
}

TEST_F(WinArrowTest, StoppingLeavesTheArrowAndItsValueWhereTheyAre) {
    Seconds(0.7);
    arrow->StopTween();
    const int value = arrow->Value();
    const engine::Vector3 at = arrow->transform()->LocalPosition();
    Seconds(2);
    EXPECT_EQ(arrow->Value(), value);
    EXPECT_EQ(arrow->transform()->LocalPosition(), at);
    EXPECT_FALSE(arrow->Tween) << "the swing is gone";
}

TEST_F(WinArrowTest, ASquarePulsesWhenTheArrowEntersIt) {
    // With the swing stopped, the arrow cannot set off further pulses while this one is measured.
    arrow->StopTween();
    Step();
    WinSquare* square = engine::GameObject::FindGameObjectsWithTag(Tags::WinSquare).front()->GetComponent<WinSquare>();
    square->Collide();
    // The pulse is sampled near its peak at 0.2 s, then at 0.45 s, when the size must be back.
    Seconds(0.2);
    EXPECT_NEAR(square->transform()->LocalScale().x, 1.1f, 0.02f);
    Seconds(0.25);
    EXPECT_NEAR(square->transform()->LocalScale().x, 1.f, 0.001f);
}

}  // namespace
