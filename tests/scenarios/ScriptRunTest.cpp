/*
 * Starts the built hideseek binary as a child process on step scripts and checks its exit code,
 * the JSON lines on stdout and the messages on stderr. One test instead calls the step parser
 * directly, without a process. Play writes a script text into the test's temporary folder and
 * hands it to Program, which launches the binary, drains its output and fills a ProgramRun. Runs
 * inside one test share the same data folder, so progress carries from one run to the next unless
 * the folder is removed in between.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

#include "app/script/ScriptStep.h"

namespace {

using nlohmann::json;

struct ProgramRun {
    // Stays -1 when the process could not be started or did not end by a normal exit, so it can't
    // match the codes 0, 2, 3 and 4 that the tests expect.
    int ExitCode = -1;
    std::vector<json> Dumps;  // stdout, one JSON line each
    std::string Errors;       // stderr
};

// `hideseek --script` on a fresh data folder, as a person would start it.
class ScriptRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the unique name over the six X characters, so the pattern has to be a
        // writable array and not a pointer to a literal.
        char pattern[] = "/tmp/hideseek-script-XXXXXX";
        _dir = mkdtemp(pattern);
    }
    void TearDown() override { std::filesystem::remove_all(_dir); }

    // The script is the whole text with one step per line, and the line numbers in error messages
    // count from its first line. The seed is fixed so that repeated runs draw from the same start.
    ProgramRun Play(const std::string& script, const std::string& flags = "") {
        const std::string file = _dir + "/steps.jsonl";
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before the program opens it.
        std::ofstream(file) << script;
        return Program("--script " + file + " --seed 7 --data-dir " + _dir + "/data " + flags);
    }
    ProgramRun Program(const std::string& args) {
        const std::string errors = _dir + "/stderr.txt";
        // popen carries stdout alone, so stderr is sent to a file and read back afterwards. The
        // shell splits this line into words, so args must already be in the form a shell expects.
        const std::string command = std::string(HIDESEEK_BINARY_DIR) + "/hideseek " + args + " 2>" + errors;
        ProgramRun run;
        FILE* pipe = popen(command.c_str(), "r");
        if (!pipe) return run;
        std::string out;
        std::array<char, 4096> buffer;
        // Reads to the end of the output before pclose, since a child with a full pipe would
        // block. Each block is appended by its length n, because the buffer has no terminating
        // zero.
        for (size_t n; (n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0;) out.append(buffer.data(), n);
        // pclose waits for the child and returns a wait status, not the exit code itself; on Linux
        // an exit code of 3 arrives as 768, hence the two macros below.
        const int status = pclose(pipe);
        run.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::istringstream lines(out);
        // With exceptions off, a line that is not JSON becomes a discarded value and is still
        // counted in Dumps, so a test sees a wrong line instead of being thrown out of this
        // helper.
        for (std::string line; std::getline(lines, line);)
            if (!line.empty()) run.Dumps.push_back(json::parse(line, nullptr, false));
        // Complete by now, because the child has already ended.
        std::ifstream in(errors);
        run.Errors.assign(std::istreambuf_iterator<char>(in), {});
        return run;
    }
    std::string _dir;
};

// Every kind of step the README lists, and the slips a person makes writing them.
TEST(ScriptStepTest, ReadsEveryStepAndNamesWhatIsWrongWithABadOne) {
    // IsStep and Error are separate because there are three outcomes: a step, an error, or
    // neither. Blank lines and comments are the third kind.
    struct Case {
        const char* Line;
        bool IsStep;
        const char* Error;  // part of the message, "" when the line is good
    } cases[] = {
        {R"({"frames": 3})", true, ""},
        {R"({"wait": 0.5})", true, ""},
        {R"({"tap": "UI_Hud/Controls/ButtonCameraView"})", true, ""},
        {R"({"key": "Space", "hold": 0})", true, ""},
        {R"({"key": "w", "hold": 1.5})", true, ""},
        {R"({"stick": "move", "value": [0, 1], "hold": 2})", true, ""},
        {R"({"pointer_move": [12, -4]})", true, ""},
        {R"({"autopilot": false})", true, ""},
        {R"({"wait_for": "playing", "timeout": 20})", true, ""},
        {R"({"dump": "scene"})", true, ""},
        {R"({"screenshot": "/tmp/x.png"})", true, ""},
        {"", false, ""},
        {"# a comment", false, ""},
        {R"({"frames": 3)", false, "not a JSON object"},
        {R"([1, 2])", false, "a step is a JSON object"},
        {R"({"jump": true})", false, "unknown step \"jump\""},
        {R"({})", false, "an empty step"},
        {R"({"frames": -1})", false, "whole number"},
        {R"({"frames": 2.5})", false, "whole number"},
        {R"({"wait": "long"})", false, "number of seconds"},
        {R"({"key": "Hyper"})", false, "unknown key \"Hyper\""},
        {R"({"key": "F", "hold": -1})", false, "number of seconds"},
        {R"({"key": "F", "hodl": 1})", false, "unknown field \"hodl\""},
        {R"({"stick": "left", "value": [0, 1]})", false, "\"move\" or \"look\""},
        {R"({"stick": "move"})", false, "\"value\" is missing"},
        {R"({"stick": "move", "value": [3, 0]})", false, "at most 1"},
        {R"({"pointer_move": [1]})", false, "[x, y]"},
        {R"({"autopilot": "yes"})", false, "true or false"},
        {R"({"wait_for": "paused", "timeout": 5})", false, "unknown state \"paused\""},
        {R"({"wait_for": "won"})", false, "\"timeout\" is missing"},
        {R"({"dump": "everything"})", false, "\"match\", \"prefs\" or \"scene\""},
        {R"({"tap": ""})", false, "non-empty string"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Line);
        std::string error;
        // The 7 is the line number handed to the parser; a good step has to carry it back in Line.
        std::optional<ScriptStep> step = ScriptStep::Parse(c.Line, 7, error);
        EXPECT_EQ(step.has_value(), c.IsStep);
        // An empty expectation is strict: the parser must leave the message empty, also for a
        // blank line or a comment that yields no step.
        if (*c.Error) {
            EXPECT_NE(error.find(c.Error), std::string::npos) << error;
        } else {
            EXPECT_EQ(error, "");
        }
        if (step) {
            EXPECT_EQ(step->Line, 7);
        }
    }
    std::string error;
    // Durations are turned into frames at 60 per second: 1.5 s gives 90 and 0.1 s gives 6.
    EXPECT_EQ(ScriptStep::Parse(R"({"wait": 1.5})", 1, error)->Frames, 90);
    EXPECT_EQ(ScriptStep::Parse(R"({"key": "UpArrow", "hold": 0.1})", 1, error)->Frames, 6);
    // Two spellings of the arrow key must lead to the same key value.
    EXPECT_EQ(ScriptStep::Parse(R"({"key": "up"})", 1, error)->Key, ScriptStep::Parse(R"({"key": "UpArrow"})", 1, error)->Key);
}

// Code 2 stands for a script or command line that is refused before play, 3 for a step that could
// not be carried out, and 4 for a wait that ran out of time.
TEST_F(ScriptRunTest, TheExitCodeAndMessageNameWhatStoppedTheRun) {
    struct Case {
        std::string Script;
        int ExitCode;
        std::string Message;  // part of stderr
        size_t Dumps;         // lines printed before the stop
    } cases[] = {
        // A bad line stops the run before anything is played.
        {"{\"dump\": \"prefs\"}\n{\"wait\": 1}\n\n{\"tap\": 3}\n", 2, "steps.jsonl:4: \"tap\" must be a non-empty string", 0},
        {"{\"dump\": \"prefs\"}\n{\"wait_for\": \"home\", \"timeout\": 15}\n{\"tap\": \"UI_Hud/Controls/ButtonCameraView\"}\n",
         3, "steps.jsonl:3: the widget \"UI_Hud/Controls/ButtonCameraView\" is hidden", 1},
        {"{\"wait_for\": \"home\", \"timeout\": 15}\n{\"tap\": \"UI_Hud/NoSuchButton\"}\n", 3,
         "steps.jsonl:2: no widget \"UI_Hud/NoSuchButton\"", 0},
        {"{\"wait_for\": \"playing\", \"timeout\": 4}\n", 4,
         "steps.jsonl:1: wait_for \"playing\" timed out after 4", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Script);
        ProgramRun run = Play(c.Script);
        EXPECT_EQ(run.ExitCode, c.ExitCode);
        EXPECT_NE(run.Errors.find(c.Message), std::string::npos) << run.Errors;
        EXPECT_EQ(run.Dumps.size(), c.Dumps);
    }
    // Calls Program directly, since Play would create the script file that has to be absent here.
    ProgramRun missing = Program("--script " + _dir + "/none.jsonl --data-dir " + _dir + "/data");
    EXPECT_EQ(missing.ExitCode, 2);
    EXPECT_NE(missing.Errors.find("cannot read the script"), std::string::npos);
    EXPECT_EQ(Program("--window --data-dir " + _dir + "/data").ExitCode, 2) << "--window belongs to a script";
}

// The first start as a person makes it: the name popup, the play tap, the wheel, the match.
TEST_F(ScriptRunTest, AFirstStartReachesTheMatchAndTheDumpsDescribeIt) {
    // The five dump steps fill Dumps in order: the match at home, the prefs after the name was
    // confirmed, the match right after the play tap, the match once it is playing, and the scene.
    // Adding or moving a dump step shifts the indices used below.
    ProgramRun run = Play(R"({"wait_for": "home", "timeout": 15}
{"wait": 0.5}
{"dump": "match"}
{"tap": "PopupInputName/PanelMain/ButtonConfirm"}
{"wait": 1}
{"dump": "prefs"}
{"tap": "UI_ButtonTapToPlay/ButtonTapToPlay"}
{"dump": "match"}
{"wait_for": "playing", "timeout": 30}
{"dump": "match"}
{"dump": "scene"}
)");
    ASSERT_EQ(run.ExitCode, 0) << run.Errors;
    // Has to stop the test on a mismatch, because the lines below index up to Dumps[4].
    ASSERT_EQ(run.Dumps.size(), 5u);
    const json& home = run.Dumps[0];
    EXPECT_EQ(home.at("dump"), "match");
    EXPECT_EQ(home.at("value").at("state"), "home");
    EXPECT_EQ(home.at("value").at("popups"), json::array({"PopupInputName"})) << "a first start asks for a name";
    EXPECT_TRUE(home.at("value").at("player").is_null());

    const json& prefs = run.Dumps[1].at("value");
    EXPECT_EQ(prefs.at("set_name"), 1) << "the confirm button stored the name";
    // No wait stands between the play tap and this dump, so the state must have changed by the
    // time the tap step is done.
    EXPECT_EQ(run.Dumps[2].at("value").at("state"), "choosing");
    EXPECT_EQ(run.Dumps[2].at("value").at("popups"), json::array()) << "the name popup closed";

    const json& match = run.Dumps[3].at("value");
    // A wait_for lies between these two dumps, so the later one must carry a higher frame number.
    EXPECT_GT(run.Dumps[3].at("frame").get<int>(), run.Dumps[2].at("frame").get<int>());
    EXPECT_EQ(match.at("state"), "playing");
    EXPECT_EQ(match.at("play_id"), 0);
    EXPECT_EQ(match.at("map"), 0);
    EXPECT_EQ(match.at("rule"), "FindBaby");
    EXPECT_GT(match.at("time_left").get<int>(), 0);
    EXPECT_EQ(match.at("time_scale"), 0.0) << "the first-match card holds the match until it is tapped";
    EXPECT_GT(match.at("total").get<int>(), 0);
    EXPECT_EQ(match.at("found"), 0);
    for (const char* field : {"dead", "disguised", "invisible", "in_closet", "protected"})
        EXPECT_EQ(match.at("player").at(field), false) << field;
    EXPECT_EQ(match.at("player").at("position").size(), 3u);
    EXPECT_GT(match.at("camera_distance").get<double>(), 0.0);
    EXPECT_EQ(match.at("outlined"), 0);
    EXPECT_EQ(run.Dumps[4].at("dump"), "scene");
    EXPECT_FALSE(run.Dumps[4].at("value").empty());
}

// Takes the expected distances from the game's own HUD content, so tuning them there needs no
// change here. An absent key gives an empty list, which the caller's size check turns into a
// failure.
std::vector<double> CameraDistanceList() {
    std::ifstream in(std::string(HIDESEEK_ASSETS_DIR) + "/Resources/UI/UI_Hud.json");
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    const std::string key = "\"CameraDistanceList\":";
    const size_t at = text.find(key);
    if (at == std::string::npos) return {};
    // Cuts from the first bracket after the key to the next closing one, both included: open at 20
    // and close at 30 make 11 characters. This relies on a flat list, since a nested array would
    // end the cut early.
    const size_t open = text.find('[', at), close = text.find(']', at);
    return json::parse(text.substr(open, close - open + 1)).get<std::vector<double>>();
}

// The examples under scripts/scenarios play to their end, and show what they are there to show.
TEST_F(ScriptRunTest, TheExampleScriptsPlayToTheirEnd) {
    // The scripts folder is looked up beside the assets folder.
    const std::filesystem::path folder = std::filesystem::path(HIDESEEK_ASSETS_DIR).parent_path() / "scripts" / "scenarios";
    std::vector<std::filesystem::path> scripts;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().extension() == ".jsonl") scripts.push_back(entry.path());
    // Directory order is unspecified; sorting makes the examples run in the same order each time.
    std::sort(scripts.begin(), scripts.end());
    // A new example needs this count raised and a branch of its own below, otherwise the last else
    // fails the test.
    ASSERT_EQ(scripts.size(), 3u);
    for (const auto& script : scripts) {
        SCOPED_TRACE(script.filename().string());
        // Each example starts without saved progress; otherwise the matches played by one would
        // change the play_id that another expects.
        std::filesystem::remove_all(_dir + "/data");
        ProgramRun run = Program("--script " + script.string() + " --seed 7 --data-dir " + _dir + "/data");
        ASSERT_EQ(run.ExitCode, 0) << run.Errors;
        // Catches output lines that were not valid JSON before their fields are read.
        for (const json& dump : run.Dumps) ASSERT_FALSE(dump.is_discarded());
        const std::string name = script.stem().string();
        if (name == "camera-view") {
            // Two taps on the camera-view button walk the follow distance down its list.
            const std::vector<double> list = CameraDistanceList();
            ASSERT_EQ(list.size(), 3u);
            ASSERT_EQ(run.Dumps.size(), 3u);
            // The dumps show the distance before the first tap, after it and after the second,
            // which are entries 0, 1 and 2 of the list.
            for (size_t i = 0; i < 3; ++i) EXPECT_DOUBLE_EQ(run.Dumps[i].at("value").at("camera_distance"), list[i]) << i;
        } else if (name == "locator") {
            ASSERT_EQ(run.Dumps.size(), 3u);
            EXPECT_EQ(run.Dumps[0].at("value").at("outlined"), 0);
            EXPECT_GT(run.Dumps[1].at("value").at("outlined").get<int>(), 0);
            EXPECT_GT(run.Dumps[2].at("value").at("outlined").get<int>(), 0) << "the outlines stay";
            EXPECT_NE(run.Dumps[1].at("value").at("player").at("position"), run.Dumps[2].at("value").at("player").at("position"))
                << "W walked the player";
        } else if (name == "autopilot-two-matches") {
            ASSERT_EQ(run.Dumps.size(), 3u);
            EXPECT_EQ(run.Dumps[0].at("value").at("play_id"), 0);
            // The preference holds the saved record as JSON text inside a string, so it is parsed
            // a second time.
            const json record = json::parse(run.Dumps[1].at("value").at("vexConfig").get<std::string>());
            EXPECT_EQ(record.at("LevelData").at("PlayId"), 2) << "two matches played through their results";
            EXPECT_EQ(run.Dumps[2].at("value").at("play_id"), 2);
            EXPECT_EQ(run.Dumps[2].at("value").at("state"), "playing");
        } else {
            ADD_FAILURE() << "an example without its checks";
        }
    }
}

}  // namespace
