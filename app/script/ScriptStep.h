#pragma once
#include <optional>
#include <string>

#include "engine/core/Math.h"
#include "engine/input/KeyCode.h"

// One step of a scripted run, read from one JSON line (see the README for the format).
struct ScriptStep {
    enum class Kind { Frames,
                      Tap,
                      Key,
                      Stick,
                      PointerMove,
                      Autopilot,
                      WaitFor,
                      Dump,
                      Screenshot };
    enum class StickName { Move,
                           Look };

    Kind Type = Kind::Frames;
    int Line = 0;      // 1-based line of the script
    int Frames = 0;    // frames, wait, hold (in frames), wait_for timeout (in frames)
    std::string Text;  // tap path, key name, wait_for state, dump kind, screenshot file
    engine::KeyCode Key = engine::KeyCode::None;
    StickName Stick = StickName::Move;
    engine::Vector2 Value{0.f, 0.f};  // stick value, pointer movement
    bool Flag = false;                // autopilot on or off

    // Seconds are counted in 1/60 s frames, rounded to the nearest.
    static int FramesOf(double seconds);
    // Nullopt for a blank line or a comment (a line starting with "#" or "//"); a step that cannot
    // be read fills `error` (without the line number) and returns nullopt too.
    static std::optional<ScriptStep> Parse(const std::string& line, int lineNumber, std::string& error);
};
