/*
 * Keeps one process-wide state of keyboard, mouse, touches, controller and on-screen sticks,
 * written by the Set and Add calls and read by the Get calls. Held state lasts until a release
 * arrives; Down and Up flags, presses, text and deltas collect between two BeginFrame calls, which
 * an EndOfFrame system makes. Events must therefore be fed after one BeginFrame and before the
 * code that reads them. Nothing here locks, so feeding and reading belong on one thread. GetStick
 * and GetAxis merge the devices anew on each read.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <array>
#include <set>

#include "engine/core/Log.h"
#include "engine/core/PlayerLoop.h"
#include "engine/input/Cursor.h"

namespace engine {
namespace {

constexpr int MouseButtons = 3;
constexpr float GamepadDeadZone = 0.2f;
constexpr float MouseAxisScale = 0.1f;

// All input state in one value, so that ResetForTests can restore it by assigning a fresh one.
// Held arrays carry over from frame to frame; Down and Up arrays, presses and text last one frame.
struct InputState {
    std::array<bool, KeyCodeCount> keyHeld{}, keyDown{}, keyUp{};
    std::vector<KeyCode> presses;
    std::string text;

    std::array<bool, MouseButtons> mouseHeld{}, mouseDown{}, mouseUp{};
    Vector2 mousePosition{0, 0}, mouseDelta{0, 0}, scroll{0, 0};
    bool mousePresent = false;

    std::vector<Touch> touches;

    bool gamepadConnected = false;
    std::array<bool, GamepadButtonCount> padHeld{}, padDown{}, padUp{};
    std::array<float, GamepadAxisCount> padAxes{};

    std::array<Vector2, 2> onScreen{Vector2{0, 0}, Vector2{0, 0}};
    bool wantsText = false;
    // Names already warned about, so an axis polled each frame logs once.
    std::set<std::string, std::less<>> unknownAxes;
};

InputState& S() {
    static InputState state;
    return state;
}

bool ValidKey(KeyCode key) {
    int i = static_cast<int>(key);
    return i > 0 && i < KeyCodeCount;
}
bool ValidMouse(int button) { return button >= 0 && button < MouseButtons; }

// Shortens v to max and keeps its direction: (3, 4) with max 1 becomes (0.6, 0.8). A zero vector
// is returned before the division, as its length does not exceed the 1 that callers pass.
Vector2 ClampLength(Vector2 v, float max) {
    float len = glm::length(v);
    return len > max ? v * (max / len) : v;
}

// Null when the finger is unknown. The pointer goes into the touches vector, so adding or erasing
// a touch makes it invalid.
Touch* FindTouch(int fingerId) {
    for (Touch& t : S().touches)
        if (t.FingerId == fingerId) return &t;
    return nullptr;
}

// The per-frame part is dropped after the last systems of every frame.
[[maybe_unused]] const int frameSystem = PlayerLoop::AddSystem(LoopPhase::EndOfFrame, [] { Input::BeginFrame(); });

}  // namespace

bool Input::GetKey(KeyCode key) { return ValidKey(key) && S().keyHeld[static_cast<int>(key)]; }
bool Input::GetKeyDown(KeyCode key) { return ValidKey(key) && S().keyDown[static_cast<int>(key)]; }
bool Input::GetKeyUp(KeyCode key) { return ValidKey(key) && S().keyUp[static_cast<int>(key)]; }
bool Input::AnyKey() {
    auto& s = S();
    return std::any_of(s.keyHeld.begin(), s.keyHeld.end(), [](bool b) { return b; }) ||
           std::any_of(s.mouseHeld.begin(), s.mouseHeld.end(), [](bool b) { return b; });
}
bool Input::AnyKeyDown() {
    auto& s = S();
    return std::any_of(s.keyDown.begin(), s.keyDown.end(), [](bool b) { return b; }) ||
           std::any_of(s.mouseDown.begin(), s.mouseDown.end(), [](bool b) { return b; });
}
const std::vector<KeyCode>& Input::KeyPresses() { return S().presses; }
const std::string& Input::InputString() { return S().text; }

bool Input::GetMouseButton(int b) { return ValidMouse(b) && S().mouseHeld[b]; }
bool Input::GetMouseButtonDown(int b) { return ValidMouse(b) && S().mouseDown[b]; }
bool Input::GetMouseButtonUp(int b) { return ValidMouse(b) && S().mouseUp[b]; }
Vector2 Input::MousePosition() { return S().mousePosition; }
Vector2 Input::MouseDelta() { return S().mouseDelta; }
Vector2 Input::MouseScrollDelta() { return S().scroll; }
bool Input::MousePresent() { return S().mousePresent; }

int Input::TouchCount() { return static_cast<int>(S().touches.size()); }
// at() throws std::out_of_range for an index outside the list, a negative one included, since the
// cast makes it huge.
const Touch& Input::GetTouch(int index) { return S().touches.at(static_cast<size_t>(index)); }
const std::vector<Touch>& Input::Touches() { return S().touches; }

bool Input::IsGamepadConnected() { return S().gamepadConnected; }
bool Input::GetGamepadButton(GamepadButton b) {
    int i = static_cast<int>(b);
    return i >= 0 && i < GamepadButtonCount && S().padHeld[i];
}
bool Input::GetGamepadButtonDown(GamepadButton b) {
    int i = static_cast<int>(b);
    return i >= 0 && i < GamepadButtonCount && S().padDown[i];
}
bool Input::GetGamepadButtonUp(GamepadButton b) {
    int i = static_cast<int>(b);
    return i >= 0 && i < GamepadButtonCount && S().padUp[i];
}
float Input::GetGamepadAxis(GamepadAxis a) {
    int i = static_cast<int>(a);
    return (i >= 0 && i < GamepadAxisCount && S().gamepadConnected) ? S().padAxes[i] : 0.f;
}

Vector2 Input::OnScreenStick(Stick stick) { return S().onScreen[stick == Stick::Right ? 1 : 0]; }

Vector2 Input::GetStick(Stick stick) {
    Vector2 screen = OnScreenStick(stick);
    // The threshold is on the squared length: a stick more than 0.00001 off centre counts as
    // dragged and hides the controller's stick.
    if (glm::dot(screen, screen) > 1e-10f) return ClampLength(screen, 1.f);
    return GetGamepadStick(stick);
}

Vector2 Input::GetGamepadStick(Stick stick) {
    Vector2 pad = stick == Stick::Left
                      ? Vector2{GetGamepadAxis(GamepadAxis::LeftX), GetGamepadAxis(GamepadAxis::LeftY)}
                      : Vector2{GetGamepadAxis(GamepadAxis::RightX), GetGamepadAxis(GamepadAxis::RightY)};
    // The dead zone is round: it looks at the length, not at each axis. A length of 0.6 comes out
    // as (0.6 - 0.2) / 0.8 = 0.5; a corner reading of (1, 1), length 1.41, is capped at 1. The
    // early return also keeps the last line from dividing by zero.
    float len = glm::length(pad);
    if (len < GamepadDeadZone) return {0, 0};
    // Rescale so the value starts from 0 at the edge of the dead zone.
    float scaled = std::min(1.f, (len - GamepadDeadZone) / (1.f - GamepadDeadZone));
    return pad * (scaled / len);
}

// Opposite keys cancel out. Keys and stick are added before the clamp, so with the stick at 0.5 D
// gives 1 and A gives -0.5. Mouse and wheel values are not clamped.
float Input::GetAxis(std::string_view name) {
    auto keys = [](KeyCode neg1, KeyCode neg2, KeyCode pos1, KeyCode pos2) {
        float v = 0;
        if (GetKey(neg1) || GetKey(neg2)) v -= 1;
        if (GetKey(pos1) || GetKey(pos2)) v += 1;
        return v;
    };
    if (name == "Horizontal")
        return Mathf::Clamp(
            keys(KeyCode::A, KeyCode::LeftArrow, KeyCode::D, KeyCode::RightArrow) + GetStick(Stick::Left).x, -1.f, 1.f);
    if (name == "Vertical")
        return Mathf::Clamp(
            keys(KeyCode::S, KeyCode::DownArrow, KeyCode::W, KeyCode::UpArrow) + GetStick(Stick::Left).y, -1.f, 1.f);
    if (name == "Mouse X") return S().mouseDelta.x * MouseAxisScale;
    if (name == "Mouse Y") return S().mouseDelta.y * MouseAxisScale;
    if (name == "Mouse ScrollWheel") return S().scroll.y;
    if (S().unknownAxes.insert(std::string(name)).second) Log::Warning("Input: no axis named \"", name, "\"");
    return 0.f;
}

bool Input::WantsTextInput() { return S().wantsText; }
void Input::SetWantsTextInput(bool wants) { S().wantsText = wants; }

// Down is raised only on the change from up to held, while each press goes into presses. A press
// and release between two BeginFrame calls leave keyDown and keyUp both true and keyHeld false, so
// a quick tap is not lost. Releasing a key that is not held does nothing.
void Input::SetKey(KeyCode key, bool down) {
    if (!ValidKey(key)) return;
    auto& s = S();
    int i = static_cast<int>(key);
    if (down) {
        if (!s.keyHeld[i]) s.keyDown[i] = true;
        s.keyHeld[i] = true;
        s.presses.push_back(key);
    } else if (s.keyHeld[i]) {
        s.keyHeld[i] = false;
        s.keyUp[i] = true;
    }
}

// Adds to presses only, so GetKeyDown does not fire again while a key repeats.
void Input::RepeatKey(KeyCode key) {
    if (ValidKey(key) && S().keyHeld[static_cast<int>(key)]) S().presses.push_back(key);
}

void Input::AddText(std::string_view utf8) { S().text.append(utf8); }

void Input::SetMouseButton(int b, bool down) {
    if (!ValidMouse(b)) return;
    auto& s = S();
    if (down) {
        if (!s.mouseHeld[b]) s.mouseDown[b] = true;
        s.mouseHeld[b] = true;
    } else if (s.mouseHeld[b]) {
        s.mouseHeld[b] = false;
        s.mouseUp[b] = true;
    }
}

void Input::SetMousePosition(Vector2 p) {
    S().mousePosition = p;
    S().mousePresent = true;
}
void Input::AddMouseDelta(Vector2 d) { S().mouseDelta += d; }
void Input::MoveMouse(Vector2 p) {
    // The first report has no earlier position to measure from, so it gives no delta.
    if (S().mousePresent) AddMouseDelta(p - S().mousePosition);
    SetMousePosition(p);
}
void Input::AddMouseScroll(Vector2 d) { S().scroll += d; }

// A lifted finger stays in the list as Ended until BeginFrame removes it, so readers can see the
// lift. Movement adds up over the events of one frame: from (10, 10) to (12, 10) to (15, 10) gives
// a delta of (5, 0). Lifting an unknown finger does nothing.
void Input::SetTouch(int fingerId, Vector2 position, bool down) {
    auto& s = S();
    Touch* t = FindTouch(fingerId);
    if (down) {
        if (!t || t->Phase == TouchPhase::Ended || t->Phase == TouchPhase::Canceled) {
            // A finger lifted and put down again within one frame starts a new touch.
            if (t) std::erase_if(s.touches, [fingerId](const Touch& x) { return x.FingerId == fingerId; });
            s.touches.push_back({fingerId, position, {0, 0}, TouchPhase::Began, true});
            return;
        }
        t->DeltaPosition += position - t->Position;
        t->Position = position;
        // A finger that lands and moves in one frame stays Began, so readers don't miss its start.
        if (t->Phase != TouchPhase::Began) t->Phase = TouchPhase::Moved;
    } else if (t && t->Phase != TouchPhase::Ended && t->Phase != TouchPhase::Canceled) {
        t->DeltaPosition += position - t->Position;
        t->Position = position;
        t->Phase = TouchPhase::Ended;
    }
}

void Input::CancelTouch(int fingerId) {
    if (Touch* t = FindTouch(fingerId)) t->Phase = TouchPhase::Canceled;
}

void Input::SetGamepadConnected(bool connected) {
    auto& s = S();
    // Held buttons are released on disconnect, or they would stay held; GetGamepadButtonUp then
    // reports them until the next BeginFrame.
    if (!connected && s.gamepadConnected)
        for (int i = 0; i < GamepadButtonCount; ++i) SetGamepadButton(static_cast<GamepadButton>(i), false);
    s.gamepadConnected = connected;
    if (!connected) s.padAxes.fill(0.f);
}

void Input::SetGamepadButton(GamepadButton b, bool down) {
    int i = static_cast<int>(b);
    if (i < 0 || i >= GamepadButtonCount) return;
    auto& s = S();
    if (down) {
        if (!s.padHeld[i]) s.padDown[i] = true;
        s.padHeld[i] = true;
    } else if (s.padHeld[i]) {
        s.padHeld[i] = false;
        s.padUp[i] = true;
    }
}

void Input::SetGamepadAxis(GamepadAxis a, float value) {
    int i = static_cast<int>(a);
    if (i < 0 || i >= GamepadAxisCount) return;
    bool trigger = a == GamepadAxis::LeftTrigger || a == GamepadAxis::RightTrigger;
    S().padAxes[i] = Mathf::Clamp(value, trigger ? 0.f : -1.f, 1.f);
}

void Input::SetOnScreenStick(Stick stick, Vector2 value) {
    S().onScreen[stick == Stick::Right ? 1 : 0] = ClampLength(value, 1.f);
}

void Input::ReleaseAll() {
    for (int i = 1; i < KeyCodeCount; ++i) SetKey(static_cast<KeyCode>(i), false);
    for (int b = 0; b < MouseButtons; ++b) SetMouseButton(b, false);
    for (int i = 0; i < GamepadButtonCount; ++i) SetGamepadButton(static_cast<GamepadButton>(i), false);
    // A touch already lifted this frame keeps Ended; the others become Canceled and leave the list
    // at the next BeginFrame.
    for (Touch& t : S().touches)
        if (t.Phase != TouchPhase::Ended) t.Phase = TouchPhase::Canceled;
}

void Input::BeginFrame() {
    auto& s = S();
    s.keyDown.fill(false);
    s.keyUp.fill(false);
    s.presses.clear();
    s.text.clear();
    s.mouseDown.fill(false);
    s.mouseUp.fill(false);
    s.mouseDelta = {0, 0};
    s.scroll = {0, 0};
    s.padDown.fill(false);
    s.padUp.fill(false);
    // Lifted touches go first; those left are still down and start the next frame Stationary until
    // SetTouch reports them again.
    std::erase_if(s.touches,
                  [](const Touch& t) { return t.Phase == TouchPhase::Ended || t.Phase == TouchPhase::Canceled; });
    for (Touch& t : s.touches) {
        t.Phase = TouchPhase::Stationary;
        t.DeltaPosition = {0, 0};
        t.PressedThisFrame = false;
    }
}

void Input::ResetForTests() {
    auto& s = S();
    // The names outlive the reset, so each is still logged once per process.
    std::set<std::string, std::less<>> logged = std::move(s.unknownAxes);
    s = InputState{};
    s.unknownAxes = std::move(logged);
    Cursor::ResetForTests();
}

}  // namespace engine
