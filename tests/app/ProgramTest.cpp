#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <sys/wait.h>

namespace {

struct Result {
    int ExitCode;
    std::string Out;
};

// Runs the built program with `args`; stdout captured, stderr discarded.
Result RunProgram(const std::string& args) {
    std::string command = std::string(HIDESEEK_BINARY_DIR) + "/hideseek " + args + " 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return {-1, ""};
    std::string out;
    std::array<char, 4096> buffer;
    size_t n;
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) out.append(buffer.data(), n);
    int status = pclose(pipe);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/hideseek-program-XXXXXX";
        _dir = mkdtemp(pattern);
    }
    void TearDown() override { std::filesystem::remove_all(_dir); }
    std::string DataDir() const { return "--data-dir " + _dir; }
    std::string _dir;
};

TEST_F(ProgramTest, BadFlagsPrintUsageAndFail) {
    for (const char* args : {"--bogus", "--frames", "--frames -3", "--frames ten", "--seed 99999999999",
                             "--log-level loud"}) {
        Result r = RunProgram(args);
        EXPECT_EQ(r.ExitCode, 2) << args;
    }
    Result help = RunProgram("--help");
    EXPECT_EQ(help.ExitCode, 0);
    EXPECT_NE(help.Out.find("--data-dir"), std::string::npos);
}

TEST_F(ProgramTest, FirstStartWritesTheFreshRecordThatDumpPrefsShows) {
    ASSERT_EQ(RunProgram("--headless --frames 1 " + DataDir()).ExitCode, 0);
    Result dump = RunProgram("--dump-prefs " + DataDir());
    ASSERT_EQ(dump.ExitCode, 0);
    const std::string fresh =
        R"({\"GameData\":{\"Gold\":0,\"Diamond\":0,\"PlayerName\":null,\"MapOwners\":[{\"Id\":0,\"Win\":0,\"Lose\":0},)"
        R"({\"Id\":1,\"Win\":0,\"Lose\":0},{\"Id\":2,\"Win\":0,\"Lose\":0},{\"Id\":4,\"Win\":0,\"Lose\":0}]},)";
    EXPECT_NE(dump.Out.find("\"vexConfig\":\"" + fresh), std::string::npos) << dump.Out;
    EXPECT_EQ(dump.Out.front(), '{');
}

TEST_F(ProgramTest, DumpSceneShowsTheLoadedObjectTree) {
    Result r = RunProgram("--headless --frames 3 --dump-scene " + DataDir());
    ASSERT_EQ(r.ExitCode, 0);
    EXPECT_NE(r.Out.find("\"scene\":"), std::string::npos) << r.Out;
    EXPECT_NE(r.Out.find("\"objects\":"), std::string::npos) << r.Out;
}

TEST_F(ProgramTest, MissingAssetsFailWithAClearError) {
    EXPECT_EQ(RunProgram("--headless --frames 1 --assets /nonexistent " + DataDir()).ExitCode, 1);
}

}  // namespace
