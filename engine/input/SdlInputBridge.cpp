/*
 * Translates SDL events into Input calls and carries two wishes of the game back to SDL: text
 * input and the captured pointer. HandleEvent takes one event at a time and returns false for
 * those it leaves to the caller. Positions, mouse motion and stick axes are flipped to y up on the
 * way. One controller is open at a time; Open and Close set and clear its handle and instance id
 * together, and events of other controllers are dropped by that id. SyncTextInput and SyncCursor
 * call SDL to change a mode only when the wanted state differs.
 */
#include "engine/input/SdlInputBridge.h"

#include <SDL.h>

#include "engine/core/Log.h"
#include "engine/input/Cursor.h"
#include "engine/input/Input.h"
#include "engine/ui/Screen.h"

namespace engine {
namespace {

SDL_GameController* controller = nullptr;
// The id that events of the open controller carry; -1 matches none.
SDL_JoystickID controllerId = -1;
// What SyncTextInput last asked of SDL, not what SDL reports.
bool textInputOn = false;

// Maps the key's symbol, which follows the keyboard layout, not its place on the board. The runs
// need consecutive values in both SDL and KeyCode: SDLK_d is SDLK_a + 3 and becomes KeyCode::A +
// 3. None means that the key has no counterpart.
KeyCode Translate(SDL_Keycode k) {
    if (k >= SDLK_a && k <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
    if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (k - SDLK_F1));
    // SDL numbers the keypad's 0 after its 9, so this run covers 1 to 9 and 0 has its own case.
    if (k >= SDLK_KP_1 && k <= SDLK_KP_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Keypad1) + (k - SDLK_KP_1));
    switch (k) {
        case SDLK_KP_0:
            return KeyCode::Keypad0;
        case SDLK_KP_ENTER:
            return KeyCode::KeypadEnter;
        case SDLK_KP_PLUS:
            return KeyCode::KeypadPlus;
        case SDLK_KP_MINUS:
            return KeyCode::KeypadMinus;
        case SDLK_KP_MULTIPLY:
            return KeyCode::KeypadMultiply;
        case SDLK_KP_DIVIDE:
            return KeyCode::KeypadDivide;
        case SDLK_KP_PERIOD:
            return KeyCode::KeypadPeriod;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_ESCAPE:
            return KeyCode::Escape;
        case SDLK_RETURN:
            return KeyCode::Return;
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_DELETE:
            return KeyCode::Delete;
        case SDLK_INSERT:
            return KeyCode::Insert;
        case SDLK_HOME:
            return KeyCode::Home;
        case SDLK_END:
            return KeyCode::End;
        case SDLK_PAGEUP:
            return KeyCode::PageUp;
        case SDLK_PAGEDOWN:
            return KeyCode::PageDown;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_LSHIFT:
            return KeyCode::LeftShift;
        case SDLK_RSHIFT:
            return KeyCode::RightShift;
        case SDLK_LCTRL:
            return KeyCode::LeftControl;
        case SDLK_RCTRL:
            return KeyCode::RightControl;
        case SDLK_LALT:
            return KeyCode::LeftAlt;
        case SDLK_RALT:
            return KeyCode::RightAlt;
        case SDLK_MINUS:
            return KeyCode::Minus;
        case SDLK_EQUALS:
            return KeyCode::Equals;
        case SDLK_LEFTBRACKET:
            return KeyCode::LeftBracket;
        case SDLK_RIGHTBRACKET:
            return KeyCode::RightBracket;
        case SDLK_BACKSLASH:
            return KeyCode::Backslash;
        case SDLK_SEMICOLON:
            return KeyCode::Semicolon;
        case SDLK_QUOTE:
            return KeyCode::Quote;
        case SDLK_BACKQUOTE:
            return KeyCode::BackQuote;
        case SDLK_COMMA:
            return KeyCode::Comma;
        case SDLK_PERIOD:
            return KeyCode::Period;
        case SDLK_SLASH:
            return KeyCode::Slash;
        default:
            return KeyCode::None;
    }
}

// SDL names the face buttons as on an Xbox controller, where A is the bottom one. `out` is left
// untouched when the result is false, so test the result before using it.
bool TranslateButton(Uint8 b, GamepadButton& out) {
    switch (b) {
        case SDL_CONTROLLER_BUTTON_A:
            out = GamepadButton::South;
            return true;
        case SDL_CONTROLLER_BUTTON_B:
            out = GamepadButton::East;
            return true;
        case SDL_CONTROLLER_BUTTON_X:
            out = GamepadButton::West;
            return true;
        case SDL_CONTROLLER_BUTTON_Y:
            out = GamepadButton::North;
            return true;
        case SDL_CONTROLLER_BUTTON_BACK:
            out = GamepadButton::Back;
            return true;
        case SDL_CONTROLLER_BUTTON_GUIDE:
            out = GamepadButton::Guide;
            return true;
        case SDL_CONTROLLER_BUTTON_START:
            out = GamepadButton::Start;
            return true;
        case SDL_CONTROLLER_BUTTON_LEFTSTICK:
            out = GamepadButton::LeftStick;
            return true;
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
            out = GamepadButton::RightStick;
            return true;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            out = GamepadButton::LeftShoulder;
            return true;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            out = GamepadButton::RightShoulder;
            return true;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            out = GamepadButton::DPadUp;
            return true;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            out = GamepadButton::DPadDown;
            return true;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            out = GamepadButton::DPadLeft;
            return true;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            out = GamepadButton::DPadRight;
            return true;
        default:
            return false;
    }
}

// Does nothing while a controller is open, so the first one wins and a second report of the same
// device changes nothing. `deviceIndex` is a place in SDL's current device list and serves only
// for opening; later events carry the instance id, which is why it is stored.
void Open(int deviceIndex) {
    if (controller || !SDL_IsGameController(deviceIndex)) return;
    controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) {
        Log::Warning("Input: could not open game controller ", deviceIndex, ": ", SDL_GetError());
        return;
    }
    controllerId = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    Input::SetGamepadConnected(true);
    Log::Info("Input: game controller \"", SDL_GameControllerName(controller), "\" connected");
}

// Clearing the handle lets a later Open accept another controller. SetGamepadConnected(false) also
// releases held buttons and zeroes the axes.
void Close() {
    if (!controller) return;
    SDL_GameControllerClose(controller);
    controller = nullptr;
    controllerId = -1;
    Input::SetGamepadConnected(false);
}

// SDL reports window coordinates with y down; ours have y up.
Vector2 FromWindow(float x, float y) { return {x, static_cast<float>(Screen::Height()) - y}; }

// Keeps the low 31 bits of SDL's 64-bit id, so the result fits an int and is never negative. A
// finger gets the same number for its down, motion and up events.
int FingerIdOf(SDL_FingerID id) { return static_cast<int>(id & 0x7fffffff); }

}  // namespace

// True means that the event belongs to input, even when it changed nothing, as with a key that has
// no KeyCode or a controller that is not the open one.
bool SdlInputBridge::HandleEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            KeyCode key = Translate(e.key.keysym.sym);
            if (key == KeyCode::None) return true;
            // Auto-repeats arrive as SDL_KEYDOWN with `repeat` set. RepeatKey ignores a key that
            // is not held, so after ReleaseAll a repeat cannot press it again.
            if (e.type == SDL_KEYUP)
                Input::SetKey(key, false);
            else if (e.key.repeat)
                Input::RepeatKey(key);
            else
                Input::SetKey(key, true);
            return true;
        }
        case SDL_TEXTINPUT:
            Input::AddText(e.text.text);
            return true;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return true;  // fingers arrive as touches
            // A captured pointer is hidden: it keeps the place where it was taken.
            if (!Cursor::IsCaptured())
                Input::SetMousePosition(FromWindow(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
            // Motion is passed on whether captured or not, with y negated because SDL counts
            // downwards. SetMousePosition adds no delta itself, so the movement is counted once.
            Input::AddMouseDelta({static_cast<float>(e.motion.xrel), -static_cast<float>(e.motion.yrel)});
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) return true;
            // -1 stands for the remaining buttons, such as side buttons: they may update the
            // position but press nothing.
            int button = e.button.button == SDL_BUTTON_LEFT     ? 0
                         : e.button.button == SDL_BUTTON_RIGHT  ? 1
                         : e.button.button == SDL_BUTTON_MIDDLE ? 2
                                                                : -1;
            if (!Cursor::IsCaptured())
                Input::SetMousePosition(FromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            if (button >= 0) Input::SetMouseButton(button, e.type == SDL_MOUSEBUTTONDOWN);
            return true;
        }
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) return true;
            // With flipped scrolling SDL reports the opposite sign, and the factor undoes it: a
            // flipped preciseY of -1 is stored as 1.
            float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.f : 1.f;
            Input::AddMouseScroll({e.wheel.preciseX * flip, e.wheel.preciseY * flip});
            return true;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Finger coordinates are fractions of the window with y down, so they are scaled here
            // and do not go through FromWindow. On a 1000x500 screen (0.25, 0.2) becomes (250,
            // 400).
            Vector2 p{e.tfinger.x * static_cast<float>(Screen::Width()),
                      (1.f - e.tfinger.y) * static_cast<float>(Screen::Height())};
            Input::SetTouch(FingerIdOf(e.tfinger.fingerId), p, e.type != SDL_FINGERUP);
            return true;
        }
        case SDL_CONTROLLERDEVICEADDED:
            // In this event `which` is a device index; in the other controller events it is the
            // instance id.
            Open(e.cdevice.which);
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (e.cdevice.which == controllerId) Close();
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            GamepadButton b;
            if (e.cbutton.which == controllerId && TranslateButton(e.cbutton.button, b))
                Input::SetGamepadButton(b, e.type == SDL_CONTROLLERBUTTONDOWN);
            return true;
        }
        case SDL_CONTROLLERAXISMOTION: {
            if (e.caxis.which != controllerId) return true;
            // SDL's axis values run from -32768 to 32767, so full left gives about -1.00003, which
            // SetGamepadAxis clamps to -1.
            float v = static_cast<float>(e.caxis.value) / 32767.f;
            switch (e.caxis.axis) {
                case SDL_CONTROLLER_AXIS_LEFTX:
                    Input::SetGamepadAxis(GamepadAxis::LeftX, v);
                    break;
                case SDL_CONTROLLER_AXIS_LEFTY:
                    // SDL's stick y is positive downwards, the game's upwards.
                    Input::SetGamepadAxis(GamepadAxis::LeftY, -v);
                    break;
                case SDL_CONTROLLER_AXIS_RIGHTX:
                    Input::SetGamepadAxis(GamepadAxis::RightX, v);
                    break;
                case SDL_CONTROLLER_AXIS_RIGHTY:
                    Input::SetGamepadAxis(GamepadAxis::RightY, -v);
                    break;
                case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
                    Input::SetGamepadAxis(GamepadAxis::LeftTrigger, v);
                    break;
                case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
                    Input::SetGamepadAxis(GamepadAxis::RightTrigger, v);
                    break;
                default:
                    break;
            }
            return true;
        }
        case SDL_WINDOWEVENT:
            // Keys released while another window has focus never reach us.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                Input::ReleaseAll();
                Cursor::SetCaptured(false);  // the pointer belongs to the other window now
                return true;
            }
            return false;
        default:
            return false;
    }
}

// Acts only when the wish has changed, so calling it every frame starts or stops SDL's text input
// once per change.
void SdlInputBridge::SyncTextInput() {
    bool wants = Input::WantsTextInput();
    if (wants == textInputOn) return;
    textInputOn = wants;
    if (wants)
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
}

void SdlInputBridge::SyncCursor() {
    const bool wanted = Cursor::IsCaptured();
    // Compares with SDL's own mode, not a remembered one, so a mode changed elsewhere is put right
    // at the next call.
    if ((SDL_GetRelativeMouseMode() == SDL_TRUE) == wanted) return;
    if (SDL_SetRelativeMouseMode(wanted ? SDL_TRUE : SDL_FALSE) != 0) {
        Log::Warning("Input: cannot ", wanted ? "capture" : "release", " the pointer: ", SDL_GetError());
        // After a failed capture the wish is dropped; otherwise each further call would try and
        // log again, and HandleEvent would go on holding the mouse position still.
        Cursor::SetCaptured(false);
        return;
    }
    // The motion that SDL reports for the jump into relative mode is no player's movement.
    if (wanted) SDL_GetRelativeMouseState(nullptr, nullptr);
}

void SdlInputBridge::OpenControllers() {
    // Stops at the first controller that opens; devices that are no game controller or fail to
    // open are passed over.
    for (int i = 0; i < SDL_NumJoysticks() && !controller; ++i) Open(i);
}

void SdlInputBridge::CloseControllers() { Close(); }

}  // namespace engine
