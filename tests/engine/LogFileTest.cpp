/*
 * Runs the log file against a temporary folder and reads back what reached the disk. SetUp picks a
 * folder that does not exist yet and silences the ordinary sink, then tests open the file, log and
 * close it before reading. They cover rotation between runs and by size, the level filter, file
 * permissions and a folder that cannot be made. Log level and sink are shared by the whole
 * program, so TearDown puts them back.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/LogFile.h"

namespace Log = engine::Log;
using engine::LogFile;
using engine::LogLevel;
namespace fs = std::filesystem;

namespace {

std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Quiet(LogLevel, std::string_view) {}

class LogFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/logfile-test-XXXXXX";
        // mkdtemp writes the chosen name over the X's, so the pattern has to be a writable array
        // and not a pointer to a literal.
        ASSERT_NE(mkdtemp(pattern), nullptr);
        _root = pattern;
        // Both "state" and the folder in it are missing at this point, so Open has to create two
        // levels.
        Folder = _root / "state" / "hideseek";
        _savedLevel = Log::GetLevel();
        Log::SetSink(&Quiet);  // the lines under test need not show in the test's output
    }
    void TearDown() override {
        // Closed before the folder is removed, also when a failed assertion left a test with the
        // file still open.
        LogFile::Close();
        Log::SetSink(nullptr);
        Log::SetLevel(_savedLevel);
        fs::remove_all(_root);
    }
    // One run of the program: opens the file, logs `line`, ends.
    void Run(const std::string& line, std::uintmax_t maxBytes = LogFile::DefaultMaxBytes) {
        std::string error;
        ASSERT_TRUE(LogFile::Open(Folder.string(), error, maxBytes)) << error;
        Log::Info(line);
        LogFile::Close();
    }
    // File(0) is the current file; File(1) has ".1" appended and is the one before it.
    fs::path File(int n) const {
        return Folder /
               (n == 0 ? std::string(LogFile::FileName) : std::string(LogFile::FileName) + "." + std::to_string(n));
    }

    fs::path _root;
    fs::path Folder;
    LogLevel _savedLevel = LogLevel::Info;
};

TEST_F(LogFileTest, EachRunStartsAFreshFileAndTheLastFewRunsAreKept) {
    Log::SetLevel(LogLevel::Info);
    for (int run = 1; run <= 7; ++run) Run("run " + std::to_string(run));
    // Seven runs, five files: this run's, then the four before it, newest first.
    for (int n = 0; n < LogFile::KeptFiles; ++n) {
        // File n holds run 7 - n and not the run before: File(1) has "run 6" but no "run 5", and
        // File(4) has "run 3".
        std::string text = Read(File(n));
        EXPECT_NE(text.find("[info] run " + std::to_string(7 - n) + "\n"), std::string::npos) << n << ": " << text;
        EXPECT_EQ(text.find("run " + std::to_string(6 - n) + "\n"), std::string::npos) << n << ": " << text;
    }
    EXPECT_FALSE(fs::exists(File(LogFile::KeptFiles)));
    struct stat info {};
    ASSERT_EQ(stat(Folder.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u) << "a new log folder is the player's own";
    ASSERT_EQ(stat(File(0).c_str(), &info), 0);
    // Tests only the bits of group and others; the owner's own bits are left open.
    EXPECT_EQ(info.st_mode & 077, 0u) << "the log file is readable by others";
}

TEST_F(LogFileTest, TheLevelDecidesWhatReachesTheFile) {
    Log::SetLevel(LogLevel::Warning);
    std::string error;
    ASSERT_TRUE(LogFile::Open(Folder.string(), error)) << error;
    Log::Info("an info line");
    Log::Warning("a warning line");
    Log::Error("an error line");
    LogFile::Close();
    std::string text = Read(File(0));
    EXPECT_EQ(text.find("an info line"), std::string::npos) << text;
    EXPECT_NE(text.find("[warning] a warning line"), std::string::npos) << text;
    EXPECT_NE(text.find("[error] an error line"), std::string::npos) << text;
}

TEST_F(LogFileTest, AFileGrowingPastItsLimitMovesOnWhileTheGameRuns) {
    Log::SetLevel(LogLevel::Info);
    std::string error;
    ASSERT_TRUE(LogFile::Open(Folder.string(), error, 200)) << error;
    // Each line takes at least 32 bytes with its "[info] " and line end, so 40 lines exceed the
    // 1000 bytes that five files of 200 can hold and the oldest must go.
    for (int i = 0; i < 40; ++i) Log::Info("line ", i, " of a long session");
    LogFile::Close();
    std::uintmax_t total = 0;
    for (int n = 0; n < LogFile::KeptFiles; ++n) {
        ASSERT_TRUE(fs::exists(File(n))) << n;
        EXPECT_LE(fs::file_size(File(n)), 200u) << n;
        total += fs::file_size(File(n));
    }
    EXPECT_FALSE(fs::exists(File(LogFile::KeptFiles)));
    EXPECT_NE(Read(File(0)).find("line 39 of"), std::string::npos) << "the newest lines are in the current file";
    EXPECT_LE(total, 5u * 200u);
}

TEST_F(LogFileTest, AFolderThatCannotBeMadeLeavesTheLogOnStderrOnly) {
    fs::create_directories(_root);
    // A plain file now has the name "state", so no folder can be created below it.
    std::ofstream(_root / "state") << "a file where the folder should be";
    std::string error;
    EXPECT_FALSE(LogFile::Open(Folder.string(), error));
    EXPECT_NE(error.find(Folder.string()), std::string::npos) << error;
    EXPECT_FALSE(LogFile::IsOpen());
    Log::Error("still logged");  // must not crash nor write anywhere
    EXPECT_EQ(LogFile::Path(), "");
}

}  // namespace
