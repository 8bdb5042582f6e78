#pragma once
#include <functional>
#include <string>
#include <vector>

#include "app/script/MatchReport.h"
#include "app/script/PopupOrder.h"
#include "app/script/ScriptStep.h"
#include "engine/core/Ref.h"
#include "game/player/ThirdPersonCamera.h"

class Autopilot;

// How a scripted run ended: 0, or one of the codes below with a message.
struct ScriptStatus {
    int Code = 0;
    std::string Message;
    bool Ok() const { return Code == 0; }
};

// Plays scripted steps through the same input path a person uses: pointer presses go into
// engine::Input at a widget's centre and the event system hands them to whatever widget is on
// top there; keys and sticks go into engine::Input for the player's device input to read.
//
// Headless (RunHeadless, Do) the runner steps the player loop itself, one 1/60 s frame at a time.
// In a window the window loop steps the game and calls BeforeFrame and AfterFrame around each step.
//
//   ScriptRunner run;                        // dumps go to stdout
//   if (ScriptStatus s = run.Load(text, "play.jsonl"); !s.Ok()) ...
//   ScriptStatus s = run.RunHeadless();
//
// Tests play one step at a time: run.Do(R"({"tap": "UI_HomeButtonsB/Content/ButtonSettings"})").
class ScriptRunner {
public:
    static constexpr int BadStep = 2;        // a line that is not a step
    static constexpr int MissingWidget = 3;  // a tap on a path with no shown widget
    static constexpr int WaitTimeout = 4;    // a wait_for whose state did not come in time
    static constexpr int GameQuit = 1;       // the game quit before the script ended
    static constexpr double FrameSeconds = 1.0 / 60.0;

    // `print` receives each dump line (without its line break); by default they go to stdout.
    explicit ScriptRunner(std::function<void(const std::string&)> print = {});
    ~ScriptRunner();
    ScriptRunner(const ScriptRunner&) = delete;
    ScriptRunner& operator=(const ScriptRunner&) = delete;

    // Reads every step of `text` (JSON lines) and queues them; nothing is queued when a line cannot
    // be read (BadStep, the message naming `source` and the line).
    ScriptStatus Load(const std::string& text, const std::string& source = "script");
    // Steps frames until every queued step is done or one fails.
    ScriptStatus RunHeadless();
    // Queues one step (a JSON line) and plays it to its end headless.
    ScriptStatus Do(const std::string& jsonLine);

    // The window loop's side: BeforeFrame feeds the frame's input; AfterFrame counts the frame.
    void BeforeFrame();
    void AfterFrame();
    // Set by the window loop: a screenshot step then waits for its frame to be drawn.
    void SetWindowed(bool windowed) { _isWindowed = windowed; }
    // A screenshot step asks for the frame drawn after this step (window only); empty otherwise.
    std::string TakeScreenshotRequest();

    bool IsDone() const { return _current >= _steps.size() || !_status.Ok(); }
    const ScriptStatus& Status() const { return _status; }
    int Frame() const { return _frame; }
    MatchReport Match() const { return MatchReport::Read(_popups.Open()); }
    bool IsAutopilotOn() const { return _isAutopilotWanted; }

private:
    // Plays the steps that take no frame; stops at one that needs a frame (or the end).
    void RunInstantSteps();
    bool RunInstant(const ScriptStep& step);  // false: the step needs frames
    void FeedFrame(const ScriptStep& step);
    bool IsFinished(const ScriptStep& step) const;  // after the frame just stepped
    void EndStep(const ScriptStep& step);
    void Fail(int code, const ScriptStep& step, const std::string& message);
    void Print(const std::string& kind, const std::string& valueJson);
    void KeepAutopilot();
    void SetAutopilot(bool on);

    std::function<void(const std::string&)> _print;
    // The match report says where the follow camera stands: headless too, it keeps clear of walls.
    ThirdPersonCamera::ViewReader _cameraReader;
    std::vector<ScriptStep> _steps;
    std::vector<std::string> _sources;  // per step, the file it came from
    size_t _current = 0;
    int _stepFrame = 0;  // frames stepped within the current step
    int _frame = 0;
    int _doLines = 0;
    ScriptStatus _status;
    PopupOrder _popups;
    bool _isWindowed = false;
    bool _isAutopilotWanted = false;
    bool _wasGamepadConnected = false;
    engine::Ref<Autopilot> _pilot;
    std::string _screenshot;
};
