/*
 * Turns one line of a run script into a ScriptStep, or into an error text that says why it can't.
 * Parse skips blank lines, parses the JSON and picks the step's kind by the first known key it
 * finds. The small readers above it then check each value's type and range and fill the error
 * themselves, so a branch has only to stop at the first one that returns false. Times given in
 * seconds end up as whole frames in Frames, whatever the kind.
 */
#include "app/script/ScriptStep.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "app/script/KeyNames.h"
#include "app/script/MatchReport.h"

namespace {

using nlohmann::json;

constexpr double FramesPerSecond = 60.0;
constexpr double MaxSeconds = 24.0 * 3600.0;  // a day of frames: longer is a typing slip

// Leading spaces, tabs and a carriage return are skipped first, so an indented comment or the bare
// line end of a CRLF file counts as blank too. The npos test must come first, since compare throws
// on a position past the end.
bool IsBlank(const std::string& line) {
    size_t i = line.find_first_not_of(" \t\r");
    return i == std::string::npos || line.compare(i, 1, "#") == 0 || line.compare(i, 2, "//") == 0;
}

// The step's fields other than its kind: each kind names the ones it may carry.
bool OnlyFields(const json& step, std::initializer_list<const char*> allowed, std::string& error) {
    for (auto it = step.begin(); it != step.end(); ++it) {
        bool known = false;
        for (const char* a : allowed) known = known || it.key() == a;
        if (!known) {
            error = "unknown field \"" + it.key() + "\"";
            return false;
        }
    }
    return true;
}

// A missing optional field returns true and leaves `out` alone, so the caller's starting value is
// the default: a key without "hold" keeps 0 seconds.
bool ReadSeconds(const json& step, const char* field, bool required, double& out, std::string& error) {
    if (!step.contains(field)) {
        if (required) error = std::string("\"") + field + "\" is missing";
        return !required;
    }
    const json& v = step.at(field);
    // The type test comes first because get<double> throws on a string or an object. The upper
    // bound also keeps the later frame count well inside an int: 86400 s is 5184000 frames.
    if (!v.is_number() || !std::isfinite(v.get<double>()) || v.get<double>() < 0.0 || v.get<double>() > MaxSeconds) {
        error = std::string("\"") + field + "\" must be a number of seconds from 0 to 86400";
        return false;
    }
    out = v.get<double>();
    return true;
}

// Type and size are tested before the elements are read, so a wrong shape gives an error text and
// no exception. The length of the pair is left to the caller, as only the stick limits it.
bool ReadPair(const json& v, const char* field, engine::Vector2& out, std::string& error) {
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number() ||
        !std::isfinite(v[0].get<double>()) || !std::isfinite(v[1].get<double>())) {
        error = std::string("\"") + field + "\" must be [x, y]";
        return false;
    }
    out = {v[0].get<float>(), v[1].get<float>()};
    return true;
}

bool ReadString(const json& v, const char* field, std::string& out, std::string& error) {
    if (!v.is_string() || v.get<std::string>().empty()) {
        error = std::string("\"") + field + "\" must be a non-empty string";
        return false;
    }
    out = v.get<std::string>();
    return true;
}

}  // namespace

int ScriptStep::FramesOf(double seconds) { return static_cast<int>(std::lround(seconds * FramesPerSecond)); }

std::optional<ScriptStep> ScriptStep::Parse(const std::string& line, int lineNumber, std::string& error) {
    // Clearing the error lets the caller tell the two empty results apart: nullopt with an empty
    // error is a blank line, nullopt with a text is a bad step.
    error.clear();
    if (IsBlank(line)) return std::nullopt;
    // With exceptions turned off, a syntax error comes back as a discarded value, tested next.
    // Valid JSON that is no object, such as [1, 2], gets past that test and is refused by the one
    // after it.
    json step = json::parse(line, nullptr, false);
    if (step.is_discarded()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    if (!step.is_object()) {
        error = "a step is a JSON object";
        return std::nullopt;
    }
    ScriptStep s;
    s.Line = lineNumber;
    double seconds = 0.0;
    auto fail = [] { return std::nullopt; };

    // The order of these branches matters only for a step with two kinds. {"tap": "A", "key": "B"}
    // enters the "tap" branch, where OnlyFields refuses "key", so one line can't ask for two
    // actions.
    if (step.contains("frames")) {
        const json& v = step.at("frames");
        if (!OnlyFields(step, {"frames"}, error)) return fail();
        // The value is compared as a long long before it is narrowed to int, so a huge number is
        // refused and not wrapped. 2.0 is refused as well, since JSON reads it as a float.
        if (!v.is_number_integer() || v.get<long long>() < 0 || v.get<long long>() > FramesOf(MaxSeconds)) {
            error = "\"frames\" must be a whole number from 0";
            return fail();
        }
        s.Type = Kind::Frames;
        s.Frames = static_cast<int>(v.get<long long>());
    } else if (step.contains("wait")) {
        // A wait shares Kind::Frames with "frames" and differs only in its unit: {"wait": 0.5}
        // becomes the same step as {"frames": 30}.
        if (!OnlyFields(step, {"wait"}, error) || !ReadSeconds(step, "wait", true, seconds, error)) return fail();
        s.Type = Kind::Frames;
        s.Frames = FramesOf(seconds);
    } else if (step.contains("tap")) {
        if (!OnlyFields(step, {"tap"}, error) || !ReadString(step.at("tap"), "tap", s.Text, error)) return fail();
        s.Type = Kind::Tap;
    } else if (step.contains("key")) {
        if (!OnlyFields(step, {"key", "hold"}, error) || !ReadString(step.at("key"), "key", s.Text, error) ||
            !ReadSeconds(step, "hold", false, seconds, error))
            return fail();
        std::optional<engine::KeyCode> key = KeyNames::Parse(s.Text);
        if (!key) {
            error = "unknown key \"" + s.Text + "\"";
            return fail();
        }
        s.Type = Kind::Key;
        s.Key = *key;
        s.Frames = FramesOf(seconds);
    } else if (step.contains("stick")) {
        if (!OnlyFields(step, {"stick", "value", "hold"}, error) || !ReadString(step.at("stick"), "stick", s.Text, error))
            return fail();
        if (s.Text != "move" && s.Text != "look") {
            error = "\"stick\" is \"move\" or \"look\", not \"" + s.Text + "\"";
            return fail();
        }
        if (!step.contains("value")) {
            error = "\"value\" is missing";
            return fail();
        }
        if (!ReadPair(step.at("value"), "value", s.Value, error) || !ReadSeconds(step, "hold", false, seconds, error))
            return fail();
        // The slack above 1 lets rounded diagonals through: [0.70711, 0.70711] has a length of
        // about 1.000005 and passes, [0.8, 0.8] has about 1.13 and is refused.
        if (glm::length(s.Value) > 1.0001f) {
            error = "a stick's \"value\" has a length of at most 1";
            return fail();
        }
        s.Type = Kind::Stick;
        // Text was checked above to be one of the two names, so whatever isn't "look" is "move".
        s.Stick = s.Text == "look" ? StickName::Look : StickName::Move;
        s.Frames = FramesOf(seconds);
    } else if (step.contains("pointer_move")) {
        if (!OnlyFields(step, {"pointer_move"}, error) || !ReadPair(step.at("pointer_move"), "pointer_move", s.Value, error))
            return fail();
        s.Type = Kind::PointerMove;
    } else if (step.contains("autopilot")) {
        if (!OnlyFields(step, {"autopilot"}, error)) return fail();
        if (!step.at("autopilot").is_boolean()) {
            error = "\"autopilot\" must be true or false";
            return fail();
        }
        s.Type = Kind::Autopilot;
        s.Flag = step.at("autopilot").get<bool>();
    } else if (step.contains("wait_for")) {
        // The timeout is required, unlike "hold", so a wait for a state can't be written without a
        // limit.
        if (!OnlyFields(step, {"wait_for", "timeout"}, error) || !ReadString(step.at("wait_for"), "wait_for", s.Text, error) ||
            !ReadSeconds(step, "timeout", true, seconds, error))
            return fail();
        if (!MatchReport::IsState(s.Text)) {
            error = "unknown state \"" + s.Text + "\" (" + MatchReport::StateNames() + ")";
            return fail();
        }
        s.Type = Kind::WaitFor;
        s.Frames = FramesOf(seconds);
    } else if (step.contains("dump")) {
        if (!OnlyFields(step, {"dump"}, error) || !ReadString(step.at("dump"), "dump", s.Text, error)) return fail();
        if (s.Text != "match" && s.Text != "prefs" && s.Text != "scene") {
            error = "\"dump\" is \"match\", \"prefs\" or \"scene\", not \"" + s.Text + "\"";
            return fail();
        }
        s.Type = Kind::Dump;
    } else if (step.contains("screenshot")) {
        if (!OnlyFields(step, {"screenshot"}, error) || !ReadString(step.at("screenshot"), "screenshot", s.Text, error))
            return fail();
        s.Type = Kind::Screenshot;
    } else {
        // The JSON library keeps an object's keys sorted, so the key named here is the first by
        // alphabet, not the first typed: {"zoom": 1, "angle": 2} reports "angle".
        error = step.empty() ? "an empty step" : "unknown step \"" + step.begin().key() + "\"";
        return fail();
    }
    return s;
}
