/*
 * Checks which widget a pointer hits and which events follow, from plain raycasts to buttons,
 * touches and joysticks. Tests place widgets on a canvas, feed mouse or touch state into Input and
 * call Step, which lets the EventSystem turn that state into down, up and click events. PointerLog
 * components and button listeners write to one shared journal, so comparing it checks both what
 * happened and in which order. Widget positions are given relative to the screen centre and
 * converted by the fixture's Screen helper.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Shared by handlers and click listeners so that their entries interleave in call order. It
// outlives a test, so SetUp clears it.
std::vector<std::string> journal;

// Records the pointer events its object receives as "Label.event". It sits beside a Button, or any
// widget, without changing what that does.
struct PointerLog : Component, IPointerHandler {
    std::string Label;
    void Note(const char* what) { journal.push_back(Label + "." + what); }
    void OnPointerDown(const PointerEventData&) override { Note("down"); }
    void OnPointerUp(const PointerEventData&) override { Note("up"); }
    void OnPointerClick(const PointerEventData&) override { Note("click"); }
};

class PointerTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Screen::ResetForTests();
        Input::ResetForTests();
        EventSystem::ResetForTests();
        journal.clear();
    }
    void TearDown() override {
        // Pressed buttons and pressed objects are kept in static state, so one left over would
        // leak into the next test.
        Input::ResetForTests();
        EventSystem::ResetForTests();
        EngineFixture::TearDown();
    }

    // Canvas units equal screen pixels; (0, 0) anchored widgets sit at the screen centre (640, 360).
    static Canvas* MakeCanvas(const char* name = "Canvas", int sortingOrder = 0) {
        GameObject* go = GameObject::Create(name);
        auto* canvas = go->AddComponent<Canvas>();
        canvas->ReferenceResolution = {1280, 720};
        canvas->SortingOrder = sortingOrder;
        return canvas;
    }
    static GameObject* MakeWidget(const char* name, Transform* parent, Vector2 position, Vector2 size) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetParent(parent, false);
        auto* rt = go->AddComponent<RectTransform>();
        rt->AnchoredPosition = position;
        rt->SizeDelta = size;
        // The Image is what pointers hit; the raycast tests switch it off to let them through.
        go->AddComponent<Image>();
        return go;
    }
    static Button* MakeButton(const char* name, Transform* parent, Vector2 position, Vector2 size = {100, 100}) {
        GameObject* go = MakeWidget(name, parent, position, size);
        auto* button = go->AddComponent<Button>();
        // The name is copied into the lambda as a string, so the listener does not depend on the
        // caller's pointer. Only clicks are recorded by default; down and up need a PointerLog.
        button->OnClick.AddListener([label = std::string(name)] { journal.push_back(label + ".OnClick"); });
        return button;
    }
    // Turns an offset from the centre into screen coordinates. Inside the fixture this function
    // shares its name with the Screen class, but a name before `::` is looked up among types and
    // namespaces only, so Screen::ResetForTests still reaches the class.
    static Vector2 Screen(Vector2 fromCentre) { return Vector2{640, 360} + fromCentre; }

    // Steps a frame after the change, so the down event has been delivered by the time this
    // returns.
    static void Press(Vector2 p) {
        Input::MoveMouse(p);
        Input::SetMouseButton(0, true);
        Step();
    }
    static void Release(Vector2 p) {
        Input::MoveMouse(p);
        Input::SetMouseButton(0, false);
        Step();
    }
    static void Tap(Vector2 p) {
        Press(p);
        Release(p);
    }
    static std::string Top(Vector2 p) {
        // A raycast uses the placed rectangles, so fields just written need a frame before they
        // count.
        Step();  // layout
        GameObject* hit = EventSystem::RaycastTop(p);
        // An empty string stands for a miss, which lets tests compare names without handling null.
        return hit ? hit->Name() : "";
    }
};

TEST_F(PointerTest, TopmostWidgetIsHit) {
    Canvas* canvas = MakeCanvas();
    GameObject* panel = MakeWidget("Panel", canvas->transform(), {0, 0}, {600, 400});
    // A covers x from -75 to 25 and B from -25 to 75, so they overlap around 0 and only A is hit
    // at -70. The panel reaches from -300 to 300, which makes 400 a miss.
    GameObject* a = MakeWidget("A", panel->transform(), {-25, 0}, {100, 100});
    GameObject* b = MakeWidget("B", panel->transform(), {25, 0}, {100, 100});
    Vector2 overlap = Screen({0, 0});

    EXPECT_EQ(Top(overlap), "B");  // the later sibling draws on top
    EXPECT_EQ(Top(Screen({-70, 0})), "A");
    EXPECT_EQ(Top(Screen({0, 150})), "Panel");  // children above their parent, parent still hit
    EXPECT_EQ(Top(Screen({400, 0})), "");

    // Each way of taking B out of the raycast is undone before the next is tried, so each check
    // depends on one setting alone.
    b->GetComponent<Image>()->RaycastTarget = false;
    EXPECT_EQ(Top(overlap), "A");
    b->GetComponent<Image>()->RaycastTarget = true;
    b->SetActive(false);
    EXPECT_EQ(Top(overlap), "A");
    b->SetActive(true);
    b->GetComponent<Image>()->SetEnabled(false);
    EXPECT_EQ(Top(overlap), "A");
    b->GetComponent<Image>()->SetEnabled(true);

    // Grown from nothing: a panel at zero scale catches no pointers.
    b->transform()->SetLocalScale({0, 0, 0});
    EXPECT_EQ(Top(overlap), "A");
    b->transform()->SetLocalScale({1, 1, 1});

    auto group = b->AddComponent<CanvasGroup>();
    group->BlocksRaycasts = false;
    EXPECT_EQ(Top(overlap), "A");
    group->BlocksRaycasts = true;
    group->Alpha = 0;  // invisible but still in the way, as in the engines
    EXPECT_EQ(Top(overlap), "B");

    // The results come front to back, and widgets covered by others are listed too.
    std::vector<RaycastResult> all = EventSystem::RaycastAll(overlap);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].Target->gameObject(), b);
    EXPECT_EQ(all[1].Target->gameObject(), a);
    EXPECT_EQ(all[2].Target->gameObject(), panel);
}

TEST_F(PointerTest, HigherCanvasIsOnTop) {
    // Created first on purpose: without the sorting order the later canvases would cover it.
    Canvas* popup = MakeCanvas("Popup", 10);
    Canvas* hud = MakeCanvas("Hud", 0);
    Canvas* late = MakeCanvas("Late", 0);
    MakeWidget("PopupPanel", popup->transform(), {0, 0}, {200, 200});
    MakeWidget("HudButton", hud->transform(), {0, 0}, {200, 200});
    MakeWidget("LateButton", late->transform(), {50, 0}, {200, 200});
    EXPECT_EQ(Top(Screen({0, 0})), "PopupPanel");  // created first, sorted higher
    popup->gameObject()->SetActive(false);
    EXPECT_EQ(Top(Screen({0, 0})), "LateButton");  // same order: the later canvas on top
    // Disabling the Canvas component takes its whole subtree out of the raycast, although the
    // widgets themselves stay active.
    late->SetEnabled(false);
    EXPECT_EQ(Top(Screen({0, 0})), "HudButton");

    // A nested canvas overriding the order lifts its subtree above the popup layer.
    popup->gameObject()->SetActive(true);
    GameObject* nested = MakeWidget("Nested", hud->transform(), {0, 0}, {50, 50});
    auto* nestedCanvas = nested->AddComponent<Canvas>();
    // Without this flag the nested canvas would sort with its parent at 0, and the popup at 10
    // would win. At x = 80 the pointer is outside the 50-unit nested widget, so the popup is hit
    // again.
    nestedCanvas->OverrideSorting = true;
    nestedCanvas->SortingOrder = 20;
    EXPECT_EQ(Top(Screen({0, 0})), "Nested");
    EXPECT_EQ(Top(Screen({80, 0})), "PopupPanel");
}

TEST_F(PointerTest, PressReleaseAndClickInOrder) {
    Canvas* canvas = MakeCanvas();
    Button* ok = MakeButton("Ok", canvas->transform(), {0, 0});
    // Handlers on one object hear each event in the order the components were added.
    ok->gameObject()->AddComponent<PointerLog>()->Label = "Ok";
    MakeButton("Other", canvas->transform(), {300, 0});

    Press(Screen({0, 0}));
    EXPECT_EQ(journal, (std::vector<std::string>{"Ok.down"}));
    EXPECT_TRUE(ok->IsPressed());
    EXPECT_EQ(EventSystem::PressedObject(), ok->gameObject());
    // The release point differs from the press point but is still on the 100 x 100 button, so it
    // counts as a click. The up event comes before the click.
    Release(Screen({10, 10}));
    EXPECT_EQ(journal, (std::vector<std::string>{"Ok.down", "Ok.up", "Ok.OnClick", "Ok.click"}));
    EXPECT_FALSE(ok->IsPressed());

    // Released over another widget: the pressed one hears the release, nobody clicks.
    journal.clear();
    Press(Screen({0, 0}));
    // The click needs press and release on the same object. The up event goes to the object that
    // was pressed, not to the one under the pointer.
    Release(Screen({300, 0}));
    EXPECT_EQ(journal, (std::vector<std::string>{"Ok.down", "Ok.up"}));

    // Pressed elsewhere and released over it: nothing at all for it.
    journal.clear();
    Press(Screen({300, 0}));
    Release(Screen({0, 0}));
    EXPECT_TRUE(journal.empty());

    // Down and up between two frames still make a click.
    journal.clear();
    Input::MoveMouse(Screen({0, 0}));
    Input::SetMouseButton(0, true);
    // Both changes come before a single Step, so Input has to remember the press even though the
    // button is already up when the frame runs.
    Input::SetMouseButton(0, false);
    Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"Ok.down", "Ok.up", "Ok.OnClick", "Ok.click"}));
}

TEST_F(PointerTest, ButtonThatIsNotInteractableGetsNoClick) {
    Canvas* canvas = MakeCanvas();
    Button* behind = MakeButton("Behind", canvas->transform(), {0, 0}, {300, 300});
    Button* front = MakeButton("Front", canvas->transform(), {0, 0});

    // A button that takes no clicks still stops the pointer, so "Behind" hears nothing either.
    front->Interactable = false;
    Tap(Screen({0, 0}));
    // It still covers the one behind: the tap is simply lost.
    EXPECT_TRUE(journal.empty());
    // Calling Press from code obeys the same rule as a pointer does.
    front->Press();
    EXPECT_TRUE(journal.empty());

    front->Interactable = true;
    auto* group = front->gameObject()->AddComponent<CanvasGroup>();
    // The group switches off the buttons below it, even though the button's own flag is on again.
    group->Interactable = false;
    Tap(Screen({0, 0}));
    EXPECT_TRUE(journal.empty());

    group->Interactable = true;
    Press(Screen({0, 0}));
    // The flag is checked when the click is due, not only when the press begins.
    front->Interactable = false;  // switched off while held
    Release(Screen({0, 0}));
    EXPECT_TRUE(journal.empty());

    // 120 units from the centre is past the front button's edge at 50 and within the back one's at
    // 150.
    Tap(Screen({120, 120}));
    EXPECT_EQ(journal, (std::vector<std::string>{"Behind.OnClick"}));
    (void)behind;
}

TEST_F(PointerTest, PressOnALabelGoesToTheButtonAndAllItsHandlers) {
    Canvas* canvas = MakeCanvas();
    Button* button = MakeButton("Play", canvas->transform(), {0, 0}, {200, 80});
    button->gameObject()->AddComponent<PointerLog>()->Label = "Feedback";
    GameObject* label = GameObject::Create("Label");
    label->transform()->SetParent(button->transform(), false);
    // The label covers the middle of the button and is hit first. It has no handler of its own, so
    // the events go up to the button object, where both components hear them. Button was added
    // before PointerLog, so OnClick comes before the logged click.
    label->AddComponent<RectTransform>()->SizeDelta = {180, 60};
    label->AddComponent<Text>()->SetText("PLAY");

    Tap(Screen({0, 0}));
    EXPECT_EQ(journal, (std::vector<std::string>{"Feedback.down", "Feedback.up", "Play.OnClick", "Feedback.click"}));

    // A disabled handler hears nothing; the button still clicks.
    journal.clear();
    button->GetComponent<PointerLog>()->SetEnabled(false);
    Tap(Screen({0, 0}));
    EXPECT_EQ(journal, (std::vector<std::string>{"Play.OnClick"}));
}

TEST_F(PointerTest, ClickListenerMayDestroyTheButton) {
    Canvas* canvas = MakeCanvas();
    Button* close = MakeButton("Close", canvas->transform(), {0, 0});
    // The reference turns false once the object is destroyed, so it can be checked later without
    // touching a dead pointer.
    Ref<GameObject> ref = close->gameObject();
    // Runs between two other listeners: the one from MakeButton and the one that writes "after".
    // The last must still be called, so the event has to survive the destruction of the button
    // that owns it.
    close->OnClick.AddListener([ref] { DestroyImmediate(ref.Get()); });
    close->OnClick.AddListener([] { journal.push_back("after"); });
    Tap(Screen({0, 0}));
    EXPECT_FALSE(ref);
    EXPECT_EQ(journal, (std::vector<std::string>{"Close.OnClick", "after"}));
    Tap(Screen({0, 0}));  // nothing left to hit
    EXPECT_EQ(journal.size(), 2u);
}

TEST_F(PointerTest, FingersAreIndependentAndACancelledTouchDoesNotClick) {
    Canvas* canvas = MakeCanvas();
    MakeButton("Left", canvas->transform(), {-300, 0});
    MakeButton("Right", canvas->transform(), {300, 0});

    // Each touch id keeps its own pressed object. Lifting finger 2 clicks "Right" while finger 1
    // is still down on "Left".
    Input::SetTouch(1, Screen({-300, 0}), true);
    Input::SetTouch(2, Screen({300, 0}), true);
    Step();
    Input::SetTouch(2, Screen({300, 0}), false);
    Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"Right.OnClick"}));
    // A cancelled touch ends its press without a click, so the journal does not grow and nothing
    // remains pressed for that id.
    Input::CancelTouch(1);
    Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"Right.OnClick"}));
    EXPECT_EQ(EventSystem::PressedObject(1), nullptr);
}

TEST_F(PointerTest, JoystickFollowsTheDrag) {
    Canvas* canvas = MakeCanvas();
    GameObject* pad = MakeWidget("MovePad", canvas->transform(), {-400, -200}, {200, 200});
    GameObject* handle = MakeWidget("Handle", pad->transform(), {0, 0}, {60, 60});
    auto* stick = pad->AddComponent<Joystick>();
    // The joystick moves this child along with the drag; the pad itself stays where it is.
    stick->Handle = handle->GetComponent<RectTransform>();
    GameObject* lookPad = MakeWidget("LookPad", canvas->transform(), {400, -200}, {200, 200});
    auto* look = lookPad->AddComponent<Joystick>();
    look->Stick = engine::Stick::Right;
    Vector2 centre = Screen({-400, -200});

    // The pad is 200 wide, so full deflection is 100 units from its centre and 50 units give 0.5.
    // The left stick also feeds the "Horizontal" axis.
    Press(centre + Vector2{50, 0});  // pressing off centre counts at once
    EXPECT_NEAR(stick->Horizontal(), 0.5f, 1e-4);
    EXPECT_NEAR(stick->Vertical(), 0.f, 1e-4);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.5f, 1e-4);

    Input::MoveMouse(centre + Vector2{0, -100});
    Step();
    EXPECT_NEAR(stick->Vertical(), -1.f, 1e-4);
    EXPECT_NEAR(handle->GetComponent<RectTransform>()->AnchoredPosition.y, -100.f, 1e-3);

    // Beyond the rim the direction keeps its angle and a length of 1.
    Input::MoveMouse(centre + Vector2{300, 300});
    Step();
    // The offset (300, 300) is cut to length 1, which leaves 1/√2, about 0.70711, on both axes.
    EXPECT_NEAR(stick->Horizontal(), 0.70711f, 1e-4);
    EXPECT_NEAR(stick->Vertical(), 0.70711f, 1e-4);
    EXPECT_NEAR(Input::GetStick(engine::Stick::Left).x, 0.70711f, 1e-4);
    EXPECT_EQ(Input::GetStick(engine::Stick::Right), Vector2(0, 0));

    // A finger on the look pad at the same time.
    Input::SetTouch(7, Screen({400, -200}) + Vector2{0, 100}, true);
    Step();
    EXPECT_NEAR(look->Vertical(), 1.f, 1e-4);
    EXPECT_NEAR(Input::GetStick(engine::Stick::Right).y, 1.f, 1e-4);

    // Let go far outside the pad: the stick still hears the release, because the pointer belongs
    // to the object it was pressed on. The other stick, held by touch 7, is not affected.
    Release(centre + Vector2{300, 300});
    EXPECT_EQ(stick->Direction(), Vector2(0, 0));
    EXPECT_EQ(handle->GetComponent<RectTransform>()->AnchoredPosition, Vector2(0, 0));
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.f);
    EXPECT_TRUE(look->IsHeld());

    // Hidden while held: it lets go.
    lookPad->SetActive(false);
    // No Step comes between hiding and this check, so the stick must return to zero within the
    // SetActive call. Otherwise the input would stay stuck at its last value.
    EXPECT_EQ(Input::GetStick(engine::Stick::Right), Vector2(0, 0));
}

}  // namespace
