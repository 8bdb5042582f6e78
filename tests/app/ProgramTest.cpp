/*
 * Runs the built binary as a separate process and judges it from outside: exit codes, standard
 * output and the files it leaves behind. The log test builds its own shell commands, because it
 * has to run without --data-dir and point the XDG folders into the test directory. Several tests
 * start the program more than once, a later run reading what an earlier one stored.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "app/RunProgram.h"

namespace {

TEST_F(ProgramTest, BadFlagsPrintUsageAndFail) {
    // Covers flags that are unknown, lack a value, or carry one out of range or of the wrong kind.
    // The seed is beyond 32 bits, and Mobile fails where the lower-case mobile is accepted.
    for (const char* args : {"--bogus", "--frames", "--frames -3", "--frames ten", "--seed 99999999999",
                             "--log-level loud", "--input", "--input touch", "--input Mobile", "--render-scale 0.3",
                             "--render-scale 2", "--render-scale half"}) {
        ProgramResult r = RunProgram(args);
        EXPECT_EQ(r.ExitCode, 2) << args;
    }
    ProgramResult help = RunProgram("--help");
    EXPECT_EQ(help.ExitCode, 0);
    EXPECT_NE(help.Out.find("--data-dir"), std::string::npos);
    EXPECT_NE(help.Out.find("--input MODE"), std::string::npos);
}

// The version comes from the CMake project; a build from git names its commit too.
TEST_F(ProgramTest, VersionNamesTheProjectVersionAndTheCommit) {
    ProgramResult r = RunProgram("--version");
    ASSERT_EQ(r.ExitCode, 0);
    // Searching backwards from position 0 can match just at the start, so this is a prefix test.
    EXPECT_EQ(r.Out.rfind(std::string("hideseek ") + HIDESEEK_PROJECT_VERSION, 0), 0u) << r.Out;
    // Outside a git checkout this prints nothing to stdout, commit stays empty and the check on it
    // is skipped.
    std::string git = std::string("git -C ") + HIDESEEK_SOURCE_DIR + " rev-parse --short=12 HEAD 2>/dev/null";
    std::string commit;
    if (FILE* pipe = popen(git.c_str(), "r")) {
        char line[64] = {};
        if (fgets(line, sizeof line, pipe)) commit = line;
        pclose(pipe);
    }
    while (!commit.empty() && commit.back() == '\n') commit.pop_back();
    if (!commit.empty()) {
        EXPECT_NE(r.Out.find("(" + commit), std::string::npos) << r.Out;
    }
}

// Without --data-dir the log goes where Linux keeps state; --log-level still decides what it gets.
TEST_F(ProgramTest, TheLogFileIsUnderTheXdgStateFolder) {
    std::string env = "XDG_STATE_HOME=" + _dir + "/state XDG_DATA_HOME=" + _dir + "/data ";
    std::string log = _dir + "/state/hideseek/hideseek.log";
    auto read = [&] {
        std::ifstream in(log);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    };
    ASSERT_EQ(std::system((env + HIDESEEK_BINARY_DIR + "/hideseek --headless --frames 5 2>/dev/null").c_str()), 0);
    std::string first = read();
    EXPECT_NE(first.find("[info] hideseek " + std::string(HIDESEEK_PROJECT_VERSION)), std::string::npos) << first;
    ASSERT_EQ(
        std::system(
            (env + HIDESEEK_BINARY_DIR + "/hideseek --headless --frames 5 --log-level warning 2>/dev/null").c_str()),
        0);
    // The second run must start a new file: info lines from the first run would otherwise still be
    // found here.
    EXPECT_EQ(read().find("[info]"), std::string::npos) << read();
    // The earlier log must have moved to the .1 name unchanged.
    std::ifstream previous(log + ".1");
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(previous)), std::istreambuf_iterator<char>()), first);
    EXPECT_TRUE(std::filesystem::exists(_dir + "/data/hideseek/prefs.json"));
}

// The same autoplayed match under the C locale and under an English one: the match lines, the
// stored record and the analytics events are the same; the home screen after it speaks English.
TEST_F(ProgramTest, TheLanguageNeverReachesTheRecordNorTheAnalytics) {
    struct Run {
        std::string Matches, Prefs, Events, Home;
    };
    auto play = [&](const std::string& locale, const std::string& dir) {
        // These variables take precedence over LANG, so a value from the tester's own shell would
        // hide the locale under test.
        std::string env = "env -u LANGUAGE -u LC_ALL -u LC_MESSAGES LANG=" + locale + " ";
        ProgramResult r = RunProgram("--headless --autoplay --matches 1 --seed 7 --data-dir " + dir, env);
        EXPECT_EQ(r.ExitCode, 0) << locale;
        Run run;
        run.Matches = r.Out;
        run.Prefs = RunProgram("--dump-prefs --data-dir " + dir).Out;
        std::ifstream events(dir + "/analytics.jsonl");
        // Each event is cut before its params, so differences inside them do not count; a line
        // without params is kept whole.
        for (std::string line; std::getline(events, line);)
            run.Events += line.substr(0, line.find(",\"params\"")) + "\n";
        // Started after the match in the same data directory, so the home screen comes up with the
        // record just stored.
        run.Home = RunProgram("--headless --frames 500 --dump-scene --data-dir " + dir, env).Out;
        return run;
    };
    Run source = play("C", _dir + "/c"), english = play("en_US.UTF-8", _dir + "/en");
    // Two empty outputs would also compare equal, so first make sure the match was printed.
    EXPECT_NE(source.Matches.find("\"outcome\""), std::string::npos) << source.Matches;
    EXPECT_EQ(english.Matches, source.Matches);
    EXPECT_EQ(english.Prefs, source.Prefs);
    EXPECT_NE(source.Events.find("\"name\""), std::string::npos) << source.Events;
    EXPECT_EQ(english.Events, source.Events);
    EXPECT_NE(english.Home.find("\"text\": \"Choose a map\""), std::string::npos)
        << "the English run showed no English";
    // The C locale shows the Chinese source text, which proves that the two runs did differ in
    // language.
    EXPECT_NE(source.Home.find("\"text\": \"选择地图\""), std::string::npos);
}

TEST_F(ProgramTest, HeadlessRunsTakeEveryInputMode) {
    for (const char* mode : {"keyboard", "mobile", "bluestack"})
        EXPECT_EQ(RunProgram(std::string("--headless --frames 2 --input ") + mode + " " + DataDir()).ExitCode, 0) << mode;
}

TEST_F(ProgramTest, FirstStartWritesTheFreshRecordThatDumpPrefsShows) {
    ASSERT_EQ(RunProgram("--headless --frames 1 " + DataDir()).ExitCode, 0);
    ProgramResult dump = RunProgram("--dump-prefs " + DataDir());
    ASSERT_EQ(dump.ExitCode, 0);
    // The raw string keeps the backslashes because the record is a JSON string inside the JSON
    // dump. It stops after MapOwners, so later fields are not pinned.
    const std::string fresh =
        R"({\"GameData\":{\"Gold\":0,\"Diamond\":0,\"PlayerName\":null,\"MapOwners\":[{\"Id\":0,\"Win\":0,\"Lose\":0},)"
        R"({\"Id\":1,\"Win\":0,\"Lose\":0},{\"Id\":2,\"Win\":0,\"Lose\":0},{\"Id\":4,\"Win\":0,\"Lose\":0}]},)";
    EXPECT_NE(dump.Out.find("\"vexConfig\":\"" + fresh), std::string::npos) << dump.Out;
    EXPECT_EQ(dump.Out.front(), '{');
}

TEST_F(ProgramTest, DumpSceneShowsTheLoadedObjectTree) {
    ProgramResult r = RunProgram("--headless --frames 3 --dump-scene " + DataDir());
    ASSERT_EQ(r.ExitCode, 0);
    EXPECT_NE(r.Out.find("\"scene\":"), std::string::npos) << r.Out;
    EXPECT_NE(r.Out.find("\"objects\":"), std::string::npos) << r.Out;
}

TEST_F(ProgramTest, MissingAssetsFailWithAClearError) {
    // Exit code 1 marks a failed start, as distinct from 2 for bad flags.
    EXPECT_EQ(RunProgram("--headless --frames 1 --assets /nonexistent " + DataDir()).ExitCode, 1);
}

}  // namespace
