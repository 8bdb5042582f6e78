/*
 * Plays a queue of script steps against the game, one at a time, by feeding engine input and
 * watching the match report. RunInstantSteps clears the steps that need no frame; for the others
 * BeforeFrame feeds input, the player loop steps, and AfterFrame counts the frame and decides
 * whether the step is finished. _current and _stepFrame hold the position, and the feeding,
 * finishing and ending code all read _stepFrame, so they must change together. The first failure
 * is stored in _status and stops the queue for good.
 */
#include "app/script/ScriptRunner.h"

#include <iostream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/script/WidgetPath.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/PlayerLoop.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneSerializer.h"
#include "engine/ui/EventSystem.h"
#include "game/Constants.h"
#include "game/autopilot/Autopilot.h"
#include "game/player/P_Controller.h"

namespace {

using Kind = ScriptStep::Kind;
using engine::Input;

std::string Located(const std::string& source, int line, const std::string& message) {
    return source + ":" + std::to_string(line) + ": " + message;
}

P_Controller* LivePlayer() {
    P_Controller* player = engine::FindObjectOfType<P_Controller>();
    return player && player->Character ? player : nullptr;
}

void SetStick(ScriptStep::StickName stick, engine::Vector2 value) {
    // Move drives the left stick; any other name drives the right one.
    const bool move = stick == ScriptStep::StickName::Move;
    Input::SetGamepadAxis(move ? engine::GamepadAxis::LeftX : engine::GamepadAxis::RightX, value.x);
    Input::SetGamepadAxis(move ? engine::GamepadAxis::LeftY : engine::GamepadAxis::RightY, value.y);
}

}  // namespace

ScriptRunner::ScriptRunner(std::function<void(const std::string&)> print) : _print(std::move(print)) {
    if (!_print) _print = [](const std::string& line) { std::cout << line << std::endl; };
}

ScriptRunner::~ScriptRunner() {
    // Nothing the script pressed stays pressed for whoever plays on.
    if (_current < _steps.size()) EndStep(_steps[_current]);
}

ScriptStatus ScriptRunner::Load(const std::string& text, const std::string& source) {
    // Steps are gathered here first, so a bad line in the middle leaves the queue untouched. Lines
    // that yield neither a step nor an error are skipped but still counted, which keeps the
    // reported numbers equal to those in the text.
    std::vector<ScriptStep> read;
    std::istringstream in(text);
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        std::string error;
        std::optional<ScriptStep> step = ScriptStep::Parse(line, number, error);
        if (!error.empty()) return {BadStep, Located(source, number, error)};
        if (step) read.push_back(*step);
    }
    for (ScriptStep& s : read) {
        // _steps and _sources are parallel: Fail looks up the source by the step's index, so they
        // must grow together.
        _steps.push_back(s);
        _sources.push_back(source);
    }
    return {};
}

ScriptStatus ScriptRunner::RunHeadless() {
    // Runs before the quit check, so a script of instant steps alone completes without stepping a
    // frame.
    RunInstantSteps();
    while (!IsDone()) {
        if (engine::Application::IsQuitRequested()) {
            _status = {GameQuit, "the game quit before the script ended"};
            break;
        }
        BeforeFrame();
        // BeforeFrame may have used up the queue or failed on a missing widget; the game is then
        // not stepped again.
        if (IsDone()) break;
        engine::PlayerLoop::Step(FrameSeconds);
        AfterFrame();
    }
    return _status;
}

ScriptStatus ScriptRunner::Do(const std::string& jsonLine) {
    // An earlier failure is returned again and the new line is not played. A line that cannot be
    // read is different: its BadStep is returned but not stored, so later calls still run.
    if (!_status.Ok()) return _status;
    ++_doLines;
    std::string error;
    std::optional<ScriptStep> step = ScriptStep::Parse(jsonLine, _doLines, error);
    if (!error.empty()) return {BadStep, Located("step", _doLines, error)};
    if (!step) return {};
    _steps.push_back(*step);
    _sources.push_back("step");
    return RunHeadless();
}

void ScriptRunner::BeforeFrame() {
    // Instant steps come first so that a frame is not spent on them. The autopilot is kept up even
    // after the last step, as long as frames go on.
    RunInstantSteps();
    KeepAutopilot();
    if (!IsDone()) FeedFrame(_steps[_current]);
}

void ScriptRunner::AfterFrame() {
    ++_frame;
    // The popups must be refreshed before the checks below, because Match takes the lost state
    // partly from them.
    _popups.Update();
    if (IsDone()) return;
    const ScriptStep& step = _steps[_current];
    ++_stepFrame;
    // The state is checked before the limit, so one that arrives on the very last frame still
    // passes. With Frames at 120 the step fails after the 120th frame, which is 2 s.
    if (step.Type == Kind::WaitFor && !IsFinished(step) && _stepFrame >= step.Frames) {
        Fail(WaitTimeout, step,
             "wait_for \"" + step.Text + "\" timed out after " + std::to_string(step.Frames * FrameSeconds) +
                 " s; the state is \"" + Match().State + "\"");
        return;
    }
    if (IsFinished(step)) {
        EndStep(step);
        ++_current;
        _stepFrame = 0;
        // Instant steps that follow run at once, so a dump after a key step shows the frame that
        // ended the step, before the game moves on.
        RunInstantSteps();
    }
}

std::string ScriptRunner::TakeScreenshotRequest() {
    std::string path;
    // The swap empties the request, so each one is handed out once.
    path.swap(_screenshot);
    return path;
}

void ScriptRunner::RunInstantSteps() {
    // The _stepFrame test keeps a step that is under way from being tried again. A tap, for
    // instance, may close its own widget with the press, and a second lookup before the release
    // would then fail it.
    while (_status.Ok() && _current < _steps.size() && _stepFrame == 0 && RunInstant(_steps[_current])) {
        ++_current;
        _stepFrame = 0;
    }
}

bool ScriptRunner::RunInstant(const ScriptStep& step) {
    switch (step.Type) {
        case Kind::Frames:
            return step.Frames == 0;
        case Kind::WaitFor:
            // A wait for a state that already holds takes no frame.
            return Match().State == step.Text;
        case Kind::Autopilot:
            SetAutopilot(step.Flag);
            return true;
        case Kind::Dump: {
            std::string value;
            if (step.Text == "match")
                value = Match().ToJson();
            else if (step.Text == "prefs")
                value = engine::PlayerPrefs::DumpJson();
            else
                value = engine::SceneSerializer::DumpScenes();
            Print(step.Text, value);
            return true;
        }
        case Kind::Screenshot:
            // In a window the step needs a frame to be drawn; headless it is passed over with a
            // warning and the script goes on.
            if (_isWindowed) return false;
            engine::Log::Warning("Script: ", Located(_sources[_current], step.Line, "no screenshot without --window"));
            return true;
        case Kind::Tap: {
            std::string error;
            if (!WidgetPath::ScreenCentre(step.Text, error)) {
                Fail(MissingWidget, step, error);
                // True ends the instant run here: the caller moves on, then sees the failed status
                // and stops.
                return true;
            }
            return false;
        }
        case Kind::Key:
        case Kind::Stick:
        case Kind::PointerMove:
            return false;
    }
    return false;
}

void ScriptRunner::FeedFrame(const ScriptStep& step) {
    switch (step.Type) {
        case Kind::Tap:
            if (_stepFrame == 0) {
                std::string error;
                // The widget is looked up again because frames or other steps may have moved or
                // hidden it since the first check.
                std::optional<engine::Vector2> centre = WidgetPath::ScreenCentre(step.Text, error);
                if (!centre) return Fail(MissingWidget, step, error);
                Input::MoveMouse(*centre);
                Input::SetMouseButton(0, true);
                // The press lands on whatever is on top there, as a person's would; say so when it is not the widget.
                engine::GameObject* top = engine::EventSystem::RaycastTop(*centre);
                engine::GameObject* hit = engine::EventSystem::HandlerFor(top);
                engine::GameObject* wanted = WidgetPath::Find(step.Text);
                // Either direction counts: the path may name a label inside the button that takes
                // the press, or a panel around it. A miss is only logged; the press goes ahead.
                const bool onIt = hit && wanted &&
                                  (hit->transform()->IsChildOf(wanted->transform()) || wanted->transform()->IsChildOf(hit->transform()));
                if (!onIt)
                    engine::Log::Info("Script: the tap on \"", step.Text, "\" lands on \"",
                                      top ? WidgetPath::Of(top) : std::string("nothing"), "\"");
            } else {
                Input::SetMouseButton(0, false);
            }
            break;
        case Kind::Key:
            if (_stepFrame == 0) Input::SetKey(step.Key, true);
            // The release needs a frame of its own. With Frames at 3 the key goes down at
            // _stepFrame 0, is up at 3, and the step finishes at 4; Frames at 0 is treated as 1.
            if (_stepFrame == std::max(step.Frames, 1)) Input::SetKey(step.Key, false);
            break;
        case Kind::Stick:
            if (_stepFrame == 0) {
                // The real connection state is remembered so that EndStep can put it back after
                // the forced one.
                _wasGamepadConnected = Input::IsGamepadConnected();
                Input::SetGamepadConnected(true);
            }
            SetStick(step.Stick, step.Value);
            break;
        case Kind::PointerMove:
            // The value is an offset from where the pointer stands, not a screen position.
            Input::MoveMouse(Input::MousePosition() + step.Value);
            break;
        case Kind::Screenshot:
            _screenshot = step.Text;
            break;
        case Kind::Frames:
        case Kind::WaitFor:
        case Kind::Autopilot:
        case Kind::Dump:
            break;
    }
}

bool ScriptRunner::IsFinished(const ScriptStep& step) const {
    switch (step.Type) {
        case Kind::Frames:
            return _stepFrame >= step.Frames;
        case Kind::WaitFor:
            return Match().State == step.Text;
        case Kind::Tap:
            return _stepFrame >= 2;  // the press, then the release (and the click)
        case Kind::Key:
            return _stepFrame >= std::max(step.Frames, 1) + 1;  // held, then released
        case Kind::Stick:
            // No release frame is needed as for a key: EndStep centres the stick right after the
            // last held frame.
            return _stepFrame >= std::max(step.Frames, 1);
        case Kind::PointerMove:
        case Kind::Screenshot:
            return _stepFrame >= 1;
        case Kind::Autopilot:
        case Kind::Dump:
            return true;
    }
    return true;
}

void ScriptRunner::EndStep(const ScriptStep& step) {
    switch (step.Type) {
        case Kind::Tap:
            // This guard and the two below mean that a step which never got a frame has nothing to
            // undo, and changes no input that belongs to someone else.
            if (_stepFrame > 0) Input::SetMouseButton(0, false);
            break;
        case Kind::Key:
            if (_stepFrame > 0) Input::SetKey(step.Key, false);
            break;
        case Kind::Stick:
            if (_stepFrame > 0) {
                SetStick(step.Stick, {0.f, 0.f});
                Input::SetGamepadConnected(_wasGamepadConnected);
            }
            break;
        default:
            break;
    }
}

void ScriptRunner::Fail(int code, const ScriptStep& step, const std::string& message) {
    // Input is released before the status is set, since a failed queue feeds no more frames that
    // could do it.
    EndStep(step);
    _status = {code, Located(_sources[_current], step.Line, message)};
}

void ScriptRunner::Print(const std::string& kind, const std::string& valueJson) {
    nlohmann::ordered_json line;
    line["dump"] = kind;
    line["frame"] = _frame;
    // Parsing runs without exceptions; text that is not valid JSON comes back discarded and is
    // then written as a plain string, so the line itself stays valid JSON.
    line["value"] = nlohmann::ordered_json::parse(valueJson, nullptr, false);
    if (line["value"].is_discarded()) line["value"] = valueJson;
    _print(line.dump());
}

void ScriptRunner::SetAutopilot(bool on) {
    // The wish is stored apart from the pilot itself, so it outlasts scene loads and can be set
    // before the game scene is there.
    _isAutopilotWanted = on;
    if (on) {
        KeepAutopilot();
        return;
    }
    if (Autopilot* pilot = _pilot.Get()) engine::DestroyImmediate(pilot->gameObject());
    _pilot.Reset(nullptr);
    P_Controller::InputFactory = nullptr;
    // Back to the devices, where nothing is pressed: the player stands still.
    if (P_Controller* player = LivePlayer()) player->SetInput(nullptr);
}

// The autopilot lives in the game scene, which every match reloads: a new one comes with each load.
void ScriptRunner::KeepAutopilot() {
    if (!_isAutopilotWanted || _pilot) return;
    // With a load pending the pilot waits, so that it is created in the new scene and not in the
    // one about to go.
    if (engine::SceneManager::GetActiveScene().Name != Constants::GameScene || !engine::SceneManager::PendingScene().empty())
        return;
    _pilot.Reset(engine::GameObject::Create("Autopilot")->AddComponent<Autopilot>());
}
